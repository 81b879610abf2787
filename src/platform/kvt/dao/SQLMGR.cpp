#include "platform/kvt/dao/SQLMGR.h"

#include <memory>
#include <mutex>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TSQLMGR* TSQLMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSQLMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

namespace {

struct TPool {
  std::mutex Trava;
  std::vector<TSQLMGR*> Livres;
  int Emprestados = 0;
  ~TPool() {
    for (TSQLMGR* m : Livres) delete m;
  }
};

TPool& Pool() {
  static TPool wPool;
  return wPool;
}

}  // namespace

TSQLMGR* getSQLMgr_do_Pool() {
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  ++p.Emprestados;
  if (!p.Livres.empty()) {
    TSQLMGR* m = p.Livres.back();
    p.Livres.pop_back();
    return m;
  }
  return TSQLMGR::CreateMgr(nullptr);
}

void devolveSQLMgr_Pool(TSQLMGR*& prMgr) {
  if (!prMgr) return;
  TSQLMGR* m = prMgr;
  prMgr = nullptr;
  m->Close();
  // The next user starts with no order of this one's (asked for or left by a search).
  m->SetIndexFieldNamesProperty("");
  m->SetConexao(nullptr);
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  --p.Emprestados;
  if (p.Livres.size() < 16)
    p.Livres.push_back(m);
  else
    delete m;
}

int QtdSQLMgrEmprestados() {
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  return p.Emprestados;
}

const std::string& TStringListSQL::Get(int prIndex) const {
  if (prIndex < 0 || prIndex >= GetCount())
    throw Exception("Índice de linha fora do limite: " + std::to_string(prIndex));
  return FLinhas[prIndex];
}

void TStringListSQL::Put(int prIndex, const std::string& prLinha) {
  if (prIndex < 0 || prIndex >= GetCount())
    throw Exception("Índice de linha fora do limite: " + std::to_string(prIndex));
  FLinhas[prIndex] = prLinha;
}

std::string TStringListSQL::GetSQL() const {
  std::string w;
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    if (i) w += "\n";
    w += FLinhas[i];
  }
  return w;
}

}  // namespace escrita

namespace escrita {

bool TSQLMGR::TemArquivamentoPeriodo(const std::vector<int>& prEmpresas, TDateTime prDataIni, TDateTime prDataFim) {
  if (prEmpresas.empty()) return false;
  TTextoSQL w("SELECT FIRST 1 A.BDCODEMP FROM TARQUIVAMENTO_PERIODO A WHERE A.BDCODEMP IN (");
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i > 0) w << ", ";
    w << prEmpresas[i];
  }
  w << ") AND A.BDDATAINI <= ";
  w.Data(prDataFim);
  w << " AND A.BDDATAFIM >= ";
  w.Data(prDataIni);
  std::unique_ptr<TSQLMGR> q(CreateMgr(nullptr));
  q->CommandText(w.Texto());
  return !q->Eof();
}

}  // namespace escrita
