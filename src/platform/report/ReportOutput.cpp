/*
 * Sends a finished report to one of three places, and every failure reaches the caller as
 * PrintError. writeReportFile picks the plain-text, ESC/P or PDF renderer by the file's extension.
 * writeToDevice opens a device path without blocking and writes under a single deadline, waiting
 * with poll. sendToCups resolves a "queue/instance" name and streams the bytes as one raw job.
 * cupsDestinations lists the queues in the same "queue/instance" form that sendToCups splits.
 */
#include "platform/report/ReportOutput.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/report/PdfRenderer.h"
#include "platform/report/PlainTextRenderer.h"

namespace trevalto::report {
namespace {

// Takes everything from the last dot and lower-cases it, dot included. "/tmp/Rel.PDF" gives
// ".pdf", while "/tmp/a.b/rel" gives an empty string because that dot lies in a directory name.
std::string lowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

void writeBytesToFile(const std::string& bytes, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The write is skipped when opening failed, and close sets failbit when flushing fails. The
    // single check after close therefore covers opening, writing and flushing.
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw PrintError("Não foi possível gravar o arquivo \"" + path +
                         "\": " + std::strerror(errno));
    }
}

// Falls back to a fixed message when CUPS gives no text for its last error.
std::string cupsError() {
    const char* text = cupsLastErrorString();
    return text ? text : "erro desconhecido";
}

}  // namespace

void writeReportFile(const GridDocument& document, const std::string& path,
                     const EscpOptions& escp) {
    const std::string ext = lowerExtension(path);
    if (ext == ".txt") {
        writeBytesToFile(renderPlainText(document), path);
    } else if (ext == ".prn") {
        writeBytesToFile(renderEscP(document, escp), path);
    } else if (ext == ".pdf") {
        // Any exception from writePdf, including its std::runtime_error, is rethrown as PrintError
        // with the same message, so callers catch one type for every extension.
        try {
            writePdf(document, QString::fromStdString(path));
        } catch (const std::exception& error) {
            throw PrintError(error.what());
        }
    } else {
        throw PrintError("Extensão de arquivo não suportada para o relatório: \"" + path +
                         "\" (use .txt, .prn ou .pdf)");
    }
}

void writeToDevice(const std::string& bytes, const std::string& path,
                   std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // One deadline is shared by opening and writing, so the timeout bounds the whole call, not
    // each step.
    const Clock::time_point deadline = Clock::now() + timeout;
    const auto remaining = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    };
    // The message rounds the timeout up to whole seconds, at least one: 1500 ms reads "2 segundos"
    // and 200 ms reads "1 segundo".
    const auto noAnswer = [&] {
        const long long seconds =
            std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(timeout).count());
        return PrintError("O dispositivo de impressão \"" + path + "\" não respondeu em " +
                          std::to_string(seconds) + (seconds == 1 ? " segundo" : " segundos") +
                          ": verifique se a impressora está ligada e pronta.");
    };

    // Never blocking: a device that is not ready is asked again until the time is up.
    int fd = -1;
    for (;;) {
        // O_NONBLOCK makes opening a FIFO without a reader fail with ENXIO instead of hanging, and
        // O_NOCTTY keeps a serial port from becoming the process's controlling terminal.
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) break;
        const int error = errno;
        if (error == EINTR) continue;
        // ENXIO: a pipe nobody reads yet, or a port without its printer; EAGAIN, EBUSY: busy.
        if (error != ENXIO && error != EAGAIN && error != EBUSY) {
            throw PrintError("Não foi possível abrir o dispositivo de impressão \"" + path +
                             "\": " + std::strerror(error));
        }
        // The deadline is checked before sleeping, and the sleep is at most 50 ms but never past
        // the deadline, so retries stop as soon as time is up.
        if (remaining().count() <= 0) throw noAnswer();
        std::this_thread::sleep_for(std::min(remaining(), std::chrono::milliseconds(50)));
    }
    // fail closes the descriptor before throwing, so no error path after a successful open leaves
    // it open. The error code is passed in because close may change errno.
    auto fail = [&](const std::string& what, int error) {
        ::close(fd);
        throw PrintError(what + " \"" + path + "\": " + std::strerror(error));
    };
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n >= 0) {
            // A partial write only advances the offset, and the loop sends the rest from there.
            written += static_cast<size_t>(n);
            continue;
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            fail("Erro ao enviar o relatório ao dispositivo", error);
        // The device takes no more for now: wait until it does, or the time is up.
        const long long wait = remaining().count();
        pollfd ready{fd, POLLOUT, 0};
        // When the deadline has already passed, poll is not called and polled stays 0, which ends
        // in the timeout error. Otherwise poll waits at most the remaining milliseconds for room
        // to write.
        const int polled = wait > 0 ? ::poll(&ready, 1, static_cast<int>(wait)) : 0;
        // A poll interrupted by a signal falls through both checks, and the loop tries the write
        // again.
        if (polled < 0 && errno != EINTR) fail("Erro ao enviar o relatório ao dispositivo", errno);
        if (polled == 0) {
            ::close(fd);
            throw noAnswer();
        }
    }
    // A failure reported by close also counts as a failed send.
    if (::close(fd) != 0) {
        throw PrintError("Erro ao enviar o relatório ao dispositivo \"" + path +
                         "\": " + std::strerror(errno));
    }
}

// Splits at the first slash: "Laser/rascunho" becomes name "Laser" and instance "rascunho". An
// empty name is passed as null, so CUPS picks its default destination.
void sendToCups(const std::string& bytes, const std::string& queue, const std::string& title) {
    std::string name = queue;
    std::string instance;
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
        instance = name.substr(slash + 1);
        name.resize(slash);
    }
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                                         instance.empty() ? nullptr : instance.c_str());
    if (dest == nullptr) {
        if (name.empty()) {
            throw PrintError("Nenhuma impressora padrão definida no CUPS: " + cupsError());
        }
        throw PrintError("Impressora \"" + queue + "\" não encontrada no CUPS: " + cupsError());
    }
    // The name is copied out of dest before it is freed, so the job and its messages use the
    // destination's real name even when the default was requested.
    name = dest->name;
    cupsFreeDests(1, dest);

    // A job id of 0 means the job could not be created.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) {
        throw PrintError("Não foi possível criar o trabalho de impressão em \"" + name +
                         "\": " + cupsError());
    }
    // The CUPS error text is read before cancelling, so the cancel request cannot replace it.
    // Cancelling keeps a failed send from leaving a half-written job in the queue.
    auto fail = [&](const std::string& what) {
        const std::string cause = cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
        throw PrintError(what + " \"" + name + "\": " + cause);
    };
    // CUPS_FORMAT_RAW hands the bytes to the printer unfiltered, and the last argument marks this
    // as the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(), CUPS_FORMAT_RAW,
                          1) != HTTP_STATUS_CONTINUE) {
        fail("Não foi possível iniciar o documento na impressora");
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
        fail("Erro ao enviar o relatório à impressora");
    }
    // Only the success statuses up to IPP_STATUS_OK_CONFLICTING count as success; any higher
    // status is an error.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        fail("Erro ao concluir o trabalho na impressora");
    }
}

// padrao stays empty when no destination is marked default. Both fields are empty when
// cupsGetDests2 finds no destinations.
CupsDestinations cupsDestinations() {
    CupsDestinations result;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        std::string name = dests[i].name;
        if (dests[i].instance) name += std::string("/") + dests[i].instance;
        if (dests[i].is_default) result.padrao = name;
        result.nomes.push_back(std::move(name));
    }
    cupsFreeDests(count, dests);
    return result;
}

}  // namespace trevalto::report
