#pragma once

#include <QPoint>
#include <string>

namespace cw {

// What the window needs of the desktop: the cursor's screen position and the shell's opener.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual QPoint CursorPos() = 0;
    // Hands an address to the user's default program; failures are the desktop's to report.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OpenFile(const std::string& path) = 0;
};

class QtDesktopServices : public DesktopServices {
public:
    QPoint CursorPos() override;
    void OpenUrl(const std::string& url) override;
    void OpenFile(const std::string& path) override;
};

}  // namespace cw
