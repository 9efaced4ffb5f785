#pragma once

#include <QString>

namespace morvena {

class TFSDM;

// One LOG row written outside the dataset log (the report designer's
// statement runs log "SQL" / "UPDDEL"). It does not depend on the dataset
// log switch. A failure is shown in a plain box and false returned; the
// caller goes on either way.
// `content`, when given, is kept whole in ICERIK1.
bool WriteLog(TFSDM& sdm, const QString& table, const QString& recordNo, const QString& operation,
              const QString& text, const QString& content = {});

// Who wrote a WriteLog row: the first 5 characters of the user code and the
// first 8 of the computer name, "ALI(PC-MUHAS)".
QString WriteLogUser(const QString& userCode, const QString& computerName);

}  // namespace morvena
