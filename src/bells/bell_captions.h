#pragma once

// Fixed captions of the "Редактор звонков" tab, in UTF-8 for the widgets (the
// arrows of the move items have no windows-1251 form). Texts that change with
// the data come from the models.
namespace tervala::bellcaption {

inline constexpr const char* kTab = "Редактор звонков";
inline constexpr const char* kTimeGroup = "Время";
inline constexpr const char* kSchemeColumn = "Схема";
inline constexpr const char* kStart = "Начало";
inline constexpr const char* kEnd = "Окончание";
inline constexpr const char* kLength = "Длит.";
inline constexpr const char* kBreak = "Перемена";
inline constexpr const char* kHours = "час.";
inline constexpr const char* kMinutes = "мин.";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kCopyDayHint = "Копировать день";
inline constexpr const char* kQuestionTitle = "Внимание!";

inline constexpr const char* kMoveUp = "↑ выше";
inline constexpr const char* kMoveDown = "↓ ниже";
inline constexpr const char* kRename = "Переименовать";
inline constexpr const char* kDelete = "Удалить";
// The menu items move by these steps (`N10Click`).
inline constexpr int kMoveUpStep = -1;
inline constexpr int kMoveDownStep = 1;

inline constexpr const char* kRenameTitle = "Переименовать";
inline constexpr const char* kRenameInto = "в";
inline constexpr const char* kRenameContinue = "Продолжить";

inline constexpr const char* kClassroomGroup = "Кабинеты";
inline constexpr const char* kClassroomNote = "Название каждого кабинета пишите с новой строки";

}  // namespace tervala::bellcaption
