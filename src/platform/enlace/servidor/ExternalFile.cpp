#include "platform/enlace/servidor/ExternalFile.h"

#include <memory>

#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TExternalFile::TExternalFile(TComponent* prOwner) : TComponent(prOwner) {}

void TExternalFile::Inicializa() {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("SELECT GEN_ID(GEN_EXTERNAL_FILE, 1) AS BDID FROM RDB$DATABASE");
  FNomeArquivo = "EXP" + IntToStr(w->FN("BDID").AsLargeInt());
  FExportado = false;
}

void TExternalFile::Exportar(const std::string& prSQL, TStringListWriter& prArquivo) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(prSQL);
  FExportado = true;
  for (w->First(); !w->Eof(); w->Next()) prArquivo.Add(w->Fields(0).AsString());
}

void TExternalFile::Finaliza(bool prFlag) {
  if (prFlag) FNomeArquivo.clear();
  FExportado = false;
}

std::string TExternalFile::GetNomeArquivo(bool /*prFlag*/) const { return FNomeArquivo; }

}  // namespace escrita
