#pragma once
#include <string>

// The bell editor's message boxes and questions, windows-1251.
namespace tervala::bellmsg {

std::string listFull();           // adding an eleventh scheme
std::string nameMissing();        // adding without a name
std::string schemeExists();       // adding a name already listed
std::string renameEmpty();        // renaming to an empty name
std::string renameExists();       // renaming to a listed name
std::string deleteQuestion(const std::string& name);

// Refusals of names that cannot name a scheme file.
std::string badCharacters();
std::string tooLong();
std::string reservedName();
std::string caseCollision();
std::string renameFileExists();
std::string renameFailed(const std::string& reason);
std::string renamedSchemeGone();

}  // namespace tervala::bellmsg
