#pragma once

#include <QPoint>
#include <string>

namespace cw {

// What the window needs of the desktop: the cursor's screen position and the shell's opener.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual QPoint cursorPos() = 0;
    // Hands an address to the user's default program; failures are the desktop's to report.
    virtual void openUrl(const std::string& url) = 0;
    virtual void openFile(const std::string& path) = 0;
};

class QtDesktopServices : public DesktopServices {
public:
    QPoint cursorPos() override;
    void openUrl(const std::string& url) override;
    void openFile(const std::string& path) override;
};

}  // namespace cw
