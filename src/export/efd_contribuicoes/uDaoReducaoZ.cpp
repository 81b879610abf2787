// The Redução Z dataset of the EFD Contribuições writers and the processes its readings cite.

#include "export/efd_contribuicoes/uDaoReducaoZ.h"

#include <algorithm>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

TDaoReducaoZ* TDaoReducaoZ::CreateMgr(TComponent* prOwner) {
  TLigacaoTabela wLig = LigacaoTabela("OKA_EMP_TREDZ", false, false, false, "", "TBOKA_EMP_TREDZ");
  wLig.DataModule = "dmYKEmpresaConsulta";
  TDaoReducaoZ* w = CriaMgrTabela<TDaoReducaoZ>(prOwner, wLig);
  w->SetControlMemory(true);
  return w;
}

bool TDaoReducaoZ::Inicializa() {
  TDaoLanBlocoPadrao::Inicializa();
  FDAORedzRef = nullptr;
  return true;
}

void TDaoReducaoZ::SetDaoREF(TDateTime prDataFim, TDateTime prDataIni) {
  if (!FDAORedzRef) FDAORedzRef = TSQLMGR::CreateMgr(this);
  TTextoSQL w("select r.BDCODEMP, r.BDCHAVE, r.BDNUMPROC, r.BDORDEMINDORIG from SP_RET_REF_1010_1020_EXPORT(");
  w.Data(prDataIni) << ", ";
  w.Data(prDataFim) << ", 'C489') r";
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "r");
  }
  w << " order by r.BDCODEMP, r.BDCHAVE, r.BDNUMPROC, r.BDORDEMINDORIG";
  FDAORedzRef->CommandText(w.Texto());
}

std::vector<std::pair<std::string, std::string>> TDaoReducaoZ::ProcessosLeitura(int prCodEmp, int prChave) {
  std::vector<std::pair<std::string, std::string>> w;
  TDAOFactory* p = FDAORedzRef;
  if (!p || !p->SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)})) return w;
  for (; !p->Eof() && p->FN("BDCODEMP").AsInteger() == prCodEmp && p->FN("BDCHAVE").AsInteger() == prChave;
       p->Next()) {
    std::pair<std::string, std::string> wProc{Trim(p->FN("BDNUMPROC").AsString()),
                                              Trim(p->FN("BDORDEMINDORIG").AsString())};
    if (std::find(w.begin(), w.end(), wProc) == w.end()) w.push_back(std::move(wProc));
  }
  return w;
}

}  // namespace escrita::contribuicoes
