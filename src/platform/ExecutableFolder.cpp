#include "platform/ExecutableFolder.h"

#include "platform/PathText.h"

#include <climits>

namespace {

// The longest path the program makes inside its folder: a language file's, "Lang/<name>", and the
// terminating zero.
constexpr qsizetype kLongestInside = sizeof "Lang/" - 1 + NAME_MAX + 1;

} // namespace

ExecutableFolder FolderOfExecutable(const QByteArray &executable)
{
    if (!executable.startsWith('/'))
        return {};
    const QByteArray folder = executable.first(executable.lastIndexOf('/') + 1);
    const bool text = IsTextPath(folder) && folder.size() + kLongestInside <= PATH_MAX;
    return {text ? ExecutableFolder::Naming::Text : ExecutableFolder::Naming::Descriptor, folder};
}
