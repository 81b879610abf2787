#include "platform/enlace/servidor/ExternalFile.h"

#include <algorithm>
#include <memory>

#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TExternalFile::TExternalFile(TComponent* prOwner) : TComponent(prOwner) {}

TExternalFile::~TExternalFile() {
  if (!FTrava) return;
  try {
    FTrava->Rollback();
    FTrava->Desconecta();
  } catch (...) {
    // The engine drops the holds with the connection anyway.
  }
}

void TExternalFile::Inicializa() {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("SELECT GEN_ID(GEN_EXTERNAL_FILE, 1) AS BDID FROM RDB$DATABASE");
  FNomeArquivo = "EXP" + IntToStr(w->FN("BDID").AsLargeInt());
  FExportado = false;
  Trava(FNomeArquivo);
}

void TExternalFile::Trava(const std::string& prId) {
  if (!FTrava) {
    auto c = std::make_unique<TConexaoBanco>();
    c->Conecta(TConexaoBanco::Atual().Banco());
    c->StartTransaction();
    FTrava = std::move(c);
  }
  TTextoSQL w("INSERT INTO TEXPORTACAO_EXECUCAO (BDID) VALUES (");
  w.Literal(prId) << ")";
  FTrava->ExecSQL(w.Texto());
}

int TExternalFile::RemoveExecucoesInterrompidas(const std::vector<std::string>& prTabelas) {
  TConexaoBanco& wAtual = TConexaoBanco::Atual();
  std::vector<std::string> wIds;
  for (const std::string& t : prTabelas) {
    TTextoSQL w("SELECT DISTINCT BDID FROM ");
    w.Identificador(t);
    for (const auto& l : wAtual.ConsultaSQL(w.Texto())) {
      const std::string wId = l[0].AsStringDef();
      if (std::find(wIds.begin(), wIds.end(), wId) == wIds.end()) wIds.push_back(wId);
    }
  }
  if (wIds.empty()) return 0;
  // Each identifier taken in a transaction of another connection: the insert waits for a live
  // run's hold (and fails after a second); a free identifier's rows go, and it with them. The rows
  // are removed through the process's connection: a table private to the connection shows its rows
  // to no other.
  TConexaoBanco wSonda;
  wSonda.Conecta(wAtual.Banco());
  wSonda.SetEsperaBloqueio(1);
  int wRemovidas = 0;
  for (const std::string& wId : wIds) {
    try {
      TEscopoTransacao wTransacao(wSonda);
      TTextoSQL i("INSERT INTO TEXPORTACAO_EXECUCAO (BDID) VALUES (");
      i.Literal(wId) << ")";
      wSonda.ExecSQL(i.Texto());
      for (const std::string& t : prTabelas) {
        TTextoSQL d("DELETE FROM ");
        d.Identificador(t) << " WHERE BDID = ";
        d.Literal(wId);
        wAtual.ExecSQL(d.Texto());
      }
      TTextoSQL d("DELETE FROM TEXPORTACAO_EXECUCAO WHERE BDID = ");
      d.Literal(wId);
      wSonda.ExecSQL(d.Texto());
      wTransacao.Commit();
      ++wRemovidas;
    } catch (const EFalhaBanco&) {
      // The database's files take no more writes: nothing more is asked of the connections.
      throw;
    } catch (const EDatabaseError&) {
      // Held by a live run (or not to be taken now): its rows stay.
    }
  }
  wSonda.Desconecta();
  return wRemovidas;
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
