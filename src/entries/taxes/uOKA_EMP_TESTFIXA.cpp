#include "entries/taxes/uOKA_EMP_TESTFIXA.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

// ---- fixed estimate -------------------------------------------------------------------------------

bool TOKA_EMP_TESTFIXA::Inicializa() { return TDAOFactory::Inicializa(); }

TOKA_EMP_TESTFIXAMGR* TOKA_EMP_TESTFIXAMGR::CreateMGR(TComponent* AOwner, bool Cad) {
  return CriaMgrTabela<TOKA_EMP_TESTFIXAMGR>(AOwner, LigacaoTabela("OKA_EMP_TESTFIXA", Cad));
}

bool TOKA_EMP_TESTFIXAMGR::Inicializa() { return TOKA_EMP_TESTFIXA::Inicializa(); }

void TOKA_EMP_TESTFIXAMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w("select * from OKA_EMP_TESTFIXA ");
  if (!prWhere.Vazio()) w << "where " << prWhere;
  CommandText(w.Texto(), eaOpen);
}

// ---- other revenues --------------------------------------------------------------------------------

bool TOKA_EMP_TMOVOREC::Inicializa() { return TDAOFactory::Inicializa(); }

TOKA_EMP_TMOVORECMGR::~TOKA_EMP_TMOVORECMGR() {
  FInconsistencias = nullptr;
  FEditCodORec = nullptr;
  FEditEmpresa = nullptr;
}

TOKA_EMP_TMOVORECMGR* TOKA_EMP_TMOVORECMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVORECMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVOREC", prCad));
}

bool TOKA_EMP_TMOVORECMGR::Inicializa() {
  TOKA_EMP_TMOVOREC::Inicializa();
  FInconsistencias = nullptr;
  FEditCodORec = nullptr;
  FEditEmpresa = nullptr;
  return true;
}

int TOKA_EMP_TMOVORECMGR::GetChaveOutrasReceitas(int prEmp) {
  auto wServidor = std::make_unique<TYKMetodosClient>(&Conexao());
  return wServidor->GetChave_Outras_Receitas(prEmp);
}

void TOKA_EMP_TMOVORECMGR::GetConsultaLancamentoOutrasReceitas(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select tmovorec.bdCODEMP, tmovorec.bdCHAVEOREC, tmovorec.bdCODOREC, tcadorec.bdDESCOREC, "
      "tmovorec.bdDATAOREC, tmovorec.bdVALOROREC, tmovorec.bdOBSOREC "
      "from OKA_EMP_TMOVOREC tmovorec "
      "inner join OKA_BASE_TCADOREC tcadorec on (tcadorec.bdCODOREC = tmovorec.BDCODOREC)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by tmovorec.bdCODEMP, tmovorec.bdCHAVEOREC";
  CommandText(w.Texto(), eaOpen);
}

// ---- PER/DCOMP data ------------------------------------------------------------------------------------

bool TOKA_EMP_TMOVSAIPERDCOMP::Inicializa() { return TDAOFactory::Inicializa(); }

bool TOKA_EMP_TMOVSAIPERDCOMPMGR::Inicializa() { return TOKA_EMP_TMOVSAIPERDCOMP::Inicializa(); }

// ---- taxes with suspended enforceability ----------------------------------------------------------------

bool TDadosImpostosExigSuspensa::Inicializa() { return TDadosComplementaresPadraoMGR::Inicializa(); }

void TDadosImpostosExigSuspensa::Show(TComponent* Sender, TObject* prObject, TEdit_Date_Padrao_KVT* prDataContrato) {
  SetNomeForm("TfrLancVlrImpExigSuspensa");
  TObjetoTela wObjeto(prObject);
  if (auto* c = dynamic_cast<TComponent*>(prObject)) wObjeto = TObjetoTela(c);
  TPackagesUtil::CarregaFormParamsObj(FNomeForm, Sender, {wObjeto, TObjetoTela(static_cast<TComponent*>(prDataContrato))});
}

}  // namespace escrita
