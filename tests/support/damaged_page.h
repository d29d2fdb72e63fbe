// A page of a database file damaged as a failing disk leaves it: bytes in
// its middle turned over, so that the page no longer deciphers. The page is
// put back as it was by Repair or when the object ends.
#pragma once

#include <QFile>

#include <stdexcept>
#include <string>

class DamagedPage {
public:
    // page counts from 1, as the database counts its pages.
    DamagedPage(std::string file, long page, long pageSize)
        : file_(std::move(file)), offset_((page - 1) * pageSize + pageSize / 4)
    {
        QFile f(QString::fromStdString(file_));
        if (!f.open(QIODevice::ReadWrite) || !f.seek(offset_))
            throw std::runtime_error("cannot open " + file_);
        original_ = f.read(64);
        QByteArray damaged = original_;
        for (char &c : damaged)
            c = static_cast<char>(~c);
        f.seek(offset_);
        f.write(damaged);
    }
    ~DamagedPage() { Repair(); }
    DamagedPage(const DamagedPage &) = delete;
    DamagedPage &operator=(const DamagedPage &) = delete;

    void Repair()
    {
        if (original_.isEmpty())
            return;
        QFile f(QString::fromStdString(file_));
        if (f.open(QIODevice::ReadWrite) && f.seek(offset_))
            f.write(original_);
        original_.clear();
    }

private:
    std::string file_;
    qint64 offset_;
    QByteArray original_;
};
