// The check every export dialog makes before it ends: the output file may be replaced and
// can be created. The user hears why it cannot, in words about their situation.
#pragma once

#include <string>

namespace tarvex {

// Which reasons a failed create names: the multi-channel exports also name the causes that
// the column export leaves without a reason (a busy file, a folder being removed).
enum class OutputReasons { Column, MultiChannel };

// The reason text shown for a failed create with the given errno ("" when none is given).
std::string OutputFileErrorReason(int err, OutputReasons reasons = OutputReasons::Column);

// Why `name` can be no output whatever the user would answer ("" when it can be one): it is
// write-protected, or the file of an open document other than `saving` (the document whose
// own save this is). Asked before any question about replacing the file, so that a Yes is
// never refused afterwards.
std::string OutputRefusedBeforeAsking(const std::string& name, const void* saving = nullptr);

// A file refused by OutputRefusedBeforeAsking is reported before anything is asked. Unless
// confirmed, an existing file asks before it is replaced (No is the default). Then the folder is
// asked whether the save could write there (the check creates and removes nothing: a symbolic link,
// even one whose file does not exist yet, stays for the export to write through). True when the
// export may go on; false when the user said No or the file cannot be created (reported).
bool ConfirmOutputFile(const std::string& name, bool confirmed,
                       OutputReasons reasons = OutputReasons::Column, const void* saving = nullptr);

}  // namespace tarvex
