/*
 * Links product lines to registered goods and looks up, through SQL, what the links screen needs
 * to know about them. The shared manager holds the controls, the lookups and the lists; the entry
 * and exit managers add only their table and the form name they set before the common Show.
 * Results handed out as pointers stay owned by the manager and last until it replaces them or
 * Inicializa runs again.
 */
#include "entries/items/uOKA_EMP_TMOV_PADRAO_VINCBEMDB.h"

#include "core/uEmpresas_BemMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

bool TOKA_EMP_TMOV_PADRAO_VINCBEMDB::Inicializa() {
  TDAOFactoryLancamentoItensProdutoMGR::Inicializa();
  FCODBEM = 0;
  return true;
}

// Defined here because the unique_ptr members need the complete types of the goods manager and the
// string list, which the header only declares.
TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::~TOKA_EMP_TMOV_PADRAO_VINCBEMMGR() = default;

bool TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::Inicializa() {
  TOKA_EMP_TMOV_PADRAO_VINCBEMDB::Inicializa();
  SetCarregaTodosRegistrosCadastro(true);
  // A form name or control handed over before this point is lost, so callers set them after
  // Inicializa.
  FForm.clear();
  FOrdemProduto = 0;
  FEditVlrTot = FEditBCPisCofins = FEditAliqPIS = FEditAliqCofins = FEditQtd = FEditVlrICMS = nullptr;
  FEditCFOP = FEditCodProd = FEditCodTer = nullptr;
  FEditCSTPIS = FEditCSTCofins = nullptr;
  FEditDataAqui = nullptr;
  FEditNRDOC = FEditSerieDOC = nullptr;
  // Unlike the controls above, these three are owned: the reset frees them, and pointers obtained
  // earlier from their getters become invalid.
  FDAOBem.reset();
  FListaBensVinc.reset();
  FListaBensLancadosMEM.reset();
  return true;
}

void TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::Show(TComponent* prOwner) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj(FForm, prOwner, {TObjetoTela(this)});
}

void TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::GetBens(int prEmpresa) {
  // Created with a null owner so that the unique_ptr alone frees it. The reset also invalidates a
  // pointer taken earlier from GetDAOBem.
  FDAOBem.reset(TEmpresas_BemMGR::CreateMgr(nullptr, false));
  FDAOBem->SetConexao(&Conexao());
  TTextoSQL w("select bdcodemp, bdcodbem, bdnombem from empresas_tbem where bdcodemp = ");
  w << prEmpresa;
  FDAOBem->CommandText(w.Texto());
}

std::string TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::GetNOMBEM(int prEmpresa, int prBem) {
  // Queries the register again on every call, then scans it. FDAOBem is left standing on the good
  // found, or at the end when there is none.
  GetBens(prEmpresa);
  for (FDAOBem->First(); !FDAOBem->Eof(); FDAOBem->Next())
    if (FDAOBem->GetCODEMP() == prEmpresa && FDAOBem->GetCODBEM() == prBem) return FDAOBem->GetNOMBEM();
  return std::string();
}

TStringList* TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::GetListaBensVinc(int prEmpresa) {
  // One list object serves every call, so a new call wipes the codes a caller still holds from the
  // previous one; the caller must not free it.
  if (!FListaBensVinc) FListaBensVinc = std::make_unique<TStringList>();
  FListaBensVinc->Clear();
  TTextoSQL w(
      "select b.bdcodbem from empresas_tbem b join oka_emp_tbem o on o.bdcodemp = b.bdcodemp "
      "and o.bdcodbem = b.bdcodbem where b.bdcodemp = ");
  // Without a participant edit the search runs for code 0 instead of being skipped.
  w << prEmpresa << " and b.bdcodter = " << (FEditCodTer ? FEditCodTer->GetCodigo() : 0)
    << " and o.bdnrdocbem = ";
  w.Literal(FEditNRDOC ? FEditNRDOC->Text() : std::string());
  w << " order by b.bdcodbem";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto())) FListaBensVinc->Add(r[0].AsString());
  return FListaBensVinc.get();
}

int TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::fRetornaChaveLancamentoExistente(const std::string& prLado, int prEmpresa,
                                                                       int prBem, int prChave) {
  // The side completes a table name: only the two known sides are taken.
  TTextoSQL w(" select bdcodemp, bdchave, bdcodbem from ");
  // The comparison ignores case, so "ENT" and "ent" name the same table.
  if (SameText(prLado, "ent"))
    w << "oka_emp_tmoventvincbem ";
  else if (SameText(prLado, "sai"))
    w << "oka_emp_tmovsaivincbem ";
  else
    return -1;
  w << " where bdcodemp = " << prEmpresa << " and bdchave <> " << prChave << " and bdcodbem = " << prBem
    << " order by bdchave";
  // Ordered by key, the first row is the lowest other entry, and column 1 is bdchave. With the
  // good linked under keys 40, 55 and 70 and prChave 40, the result is 55.
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.empty() ? -1 : static_cast<int>(r[0][1].AsInt64());
}

void TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::pInicializaLista() { FListaBensLancadosMEM = std::make_unique<TStringList>(); }

void TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::pInserirLancamentoLista(int prEmpresa, int prBem) {
  // The list is created on first use; until then GetListaBensLancadosMEM gives null.
  if (!FListaBensLancadosMEM) pInicializaLista();
  FListaBensLancadosMEM->Add(std::to_string(prEmpresa) + std::to_string(prBem));
}

TOKA_EMP_TMOVENTVINCBEMMGR* TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTVINCBEMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTVINCBEM", prCad, false, false, "BDORDVINC", "TBOKA_EMP_TMOVENTVINCBEM"));
}

void TOKA_EMP_TMOVENTVINCBEMMGR::Show(TComponent* prOwner) {
  SetForm("TfrLancamentoBemVinculoNotaFiscalEntrada");
  TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::Show(prOwner);
}

TOKA_EMP_TMOVSAIVINCBEMMGR* TOKA_EMP_TMOVSAIVINCBEMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIVINCBEMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIVINCBEM", prCad, false, false, "BDORDVINC", "TBOKA_EMP_TMOVSAIVINCBEM"));
}

void TOKA_EMP_TMOVSAIVINCBEMMGR::Show(TComponent* prOwner) {
  SetForm("TfrLancamentoBemVinculoNotaFiscalSaida");
  TOKA_EMP_TMOV_PADRAO_VINCBEMMGR::Show(prOwner);
}

}  // namespace escrita
