#pragma once

#include <QString>

namespace qlr {

// The maker's usage-survey plug-in, when one is installed. It is loaded only from a folder that
// only root can change: the folder and the file (and every folder above them) must be owned by
// root and not writable by group or others (a sticky folder above is fine). Anything else, or no
// plug-in at all, means "not supported". Main thread only.
class Tallyport {
public:
    static QString installedFolder(); // <libdir>/quillora/plugins
    static QString fileName();        // "Tallyport.so"

    explicit Tallyport(QString folder = installedFolder());
    ~Tallyport();
    Tallyport(const Tallyport&) = delete;
    Tallyport& operator=(const Tallyport&) = delete;

    // Checks the location and loads the plug-in; why says what was refused.
    bool load(QString* why = nullptr);
    bool isLoaded() const { return handle_ != nullptr; }

    // Both answer false when the plug-in is not loaded.
    bool isSupported() const;
    bool writeAppInfoWithContents(const QString& contents, const QString& name, int option) const;

    // The trust rule above, for a plug-in file inside folder.
    static bool isTrustedLocation(const QString& folder, const QString& file, QString* why = nullptr);

private:
    QString folder_;
    void* handle_ = nullptr;
    void* isSupported_ = nullptr;
    void* writeAppInfo_ = nullptr;
};

} // namespace qlr
