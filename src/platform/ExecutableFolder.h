#pragma once
// The folder of the program's executable, told from the executable's path as the system names it
// (bytes, which need not be text in the system's encoding, and may be as long as the system allows).
#include <QByteArray>

struct ExecutableFolder {
    enum class Naming {
        Text, // its path, as it is, names it and every file the program keeps in it
        Descriptor, // its path cannot: it is reached through a descriptor kept open on it
        None, // the path names no folder
    };
    Naming naming = Naming::None;
    QByteArray path; // with a trailing '/'; empty for None
};

// The folder of the executable at `executable`, an absolute path (" (deleted)" after a binary that
// was replaced does not matter: only the folder counts). Its path is Text when its bytes survive
// QFile's decoding and encoding unchanged and the path of a language file in its "Lang" folder, with
// the longest name a folder entry may have, stays within PATH_MAX.
ExecutableFolder FolderOfExecutable(const QByteArray &executable);
