#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"

namespace escrita {

namespace uC425Aliq {


// The staged rows of the master's current rate total, in a bulk session; the master's rows
// otherwise (the aggregate already shows them). Answers the child, nullptr when there is nothing.
TOKA_EMP_TREDZC425PADRAOMGR* FilhoDoMestre(std::string_view prClasse, TDAOFactory* prDAOMaster,
                                           const char* prColunaOrdem) {
  auto* wFilho =
      prDAOMaster ? dynamic_cast<TOKA_EMP_TREDZC425PADRAOMGR*>(prDAOMaster->GetDaoAgregado(prClasse)) : nullptr;
  if (wFilho == nullptr || prDAOMaster->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return nullptr;
  }
  if (wFilho->GetHugeFileForTpIntegracao()) {
    wFilho->CommandText("SELECT * FROM " + wFilho->GetTableName() + " WHERE BDSESSAO = " +
                        std::to_string(prDAOMaster->GetSessaoImp()) + " AND BDCODEMP = " +
                        std::to_string(prDAOMaster->FieldByName("BDCODEMP").AsInteger()) + " AND BDCHAVE = " +
                        std::to_string(prDAOMaster->FieldByName("BDCHAVE").AsInteger()) + " AND " + prColunaOrdem +
                        " = " + std::to_string(prDAOMaster->FieldByName(prColunaOrdem).AsInteger()));
  }
  return wFilho;
}

void AbreGrid(TDAOFactory* prDAO, const char* prTela, TComponent* prSender) {
  if (prDAO->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, {TObjetoTela(static_cast<TComponent*>(prDAO))});
}

}  // namespace uC425Aliq

TOKA_EMP_TREDZC425ALIQMGR* TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZC425ALIQMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZC425ALIQ", prCad, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEMC425",
                             "TBOKA_EMP_TREDZC425ALIQ"));
  if (!prIntegracao && prCad) w->SetIgnoraPKMemoryForDataBase(true);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TREDZC425ALIQMGR::Inicializa() {
  TOKA_EMP_TREDZC425ALIQ::Inicializa();
  FEditORDEMICMS = nullptr;
  FEditALIQICMS = nullptr;
  FErroGravacao.clear();
  return true;
}

void TOKA_EMP_TREDZC425ALIQMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZC425ALIQ::GetInconsistenciaRegistroDAO(prLista);
  TListaPK wPK = GetObjListaPK();
  const std::string wChave = NumeroMensagemRedZ(GetCHAVE());
  const std::string wOrdemICMS = NumeroMensagemRedZ(GetORDEMICMS());
  const std::string wOrdem = NumeroMensagemRedZ(GetORDEMC425());
  const std::string wProduto = NumeroMensagemRedZ(GetCODPROD());
  const std::string wPrefixo = "C425/D370 - Chave " + wChave + ", ordem do ICMS " + wOrdemICMS + ", ordem " + wOrdem;
  if (GetCODPROD() == 0) {
    prLista->Add_Atencao(wPrefixo + ": código do produto não informado!", false, &wPK);
  } else if (ProdutoMarcadoInconsistente()) {
    prLista->Add_Atencao(wPrefixo + ": produto não existente na base ou inconsistente!", false, &wPK);
    return;
  }
  if (GetCHAVE() == 0)
    prLista->Add_Atencao("C425 - Ordem do ICMS " + wOrdemICMS + ", ordem " + wOrdem + ", produto " + wProduto +
                             ": chave do lançamento não existente na base!",
                         false, &wPK);
  else if (GetORDEMICMS() == 0)
    prLista->Add_Atencao("C425/D370 - Chave " + wChave + ", ordem " + wOrdem + ", produto " + wProduto +
                             ": ordem ICMS não existente na base!",
                         false, &wPK);
  else if (GetORDEMC425() == 0)
    prLista->Add_Atencao("C425/D370 - Chave " + wChave + " Ordem do ICMS " + wOrdemICMS + ", produto " + wProduto +
                             ": ordem do lançamento não informada!",
                         false, &wPK);
}

bool TOKA_EMP_TREDZC425ALIQMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  TComponent* wDono = Owner();
  for (int i = 1; i < 3 && wDono != nullptr; ++i) wDono = wDono->Owner();
  if (wDono == nullptr || !wDono->InheritsFrom("TImportacaoReducaoZC425MGR")) return true;
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  // Rolled back whole by the script runner on failure: nothing of the session is written.
  return Executa_ScriptGravacao({"EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ(" + std::to_string(FSessao) + ")"});
}

std::string TOKA_EMP_TREDZC425ALIQMGR::GetSQLInconsistencias() {
  return SQLInconsistenciasFamilia(
      "Z.BDSESSAO, Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMTOT, Z.BDORDEMC425, Z.BDORDEMICMS",
      "'C425 - Chave '||Z.BDCHAVE||', ordem do ICMS '||Z.BDORDEMICMS||', ordem '||Z.BDORDEMC425||': "
      "'||COALESCE(I.BDDESCRICAO, '')",
      "", {"BDORDEMC425", "BDORDEMICMS", "BDORDEMTOT"},
      {"BDORDEMVARCFOP", "BDORDEM60I", "BDNUMCOO", "BDORDEMDOCECF", "BDORDEMITEM", "BDORDEMISS"});
}

void TOKA_EMP_TREDZC425ALIQMGR::SetDAOExistentes(const Variant& prCODEMP, const std::string& prWhere) {
  TOKA_EMP_TREDZC425ALIQ::SetDAOExistentes(prCODEMP, prWhere);
  AdicionarListaDAOConsulta();
}

void TOKA_EMP_TREDZC425ALIQMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj(
      "TfrLancamentoRedZC425ALIQ", prSender,
      {TObjetoTela(static_cast<TComponent*>(this)), TObjetoTela(static_cast<TComponent*>(nullptr))});
}

void TOKA_EMP_TREDZC425ALIQMGR::ShowGridImportacao(TComponent* prSender) {
  uC425Aliq::AbreGrid(this, "TfrImportacaoGrid_RedZC425Aliq", prSender);
}

void TOKA_EMP_TREDZC425ALIQMGR::ClickC425Aliq(TComponent* prSender, TDAOFactory* prDAOMaster) {
  if (auto* w = uC425Aliq::FilhoDoMestre(StaticClassName(), prDAOMaster, "BDORDEMICMS"))
    static_cast<TOKA_EMP_TREDZC425ALIQMGR*>(w)->ShowGridImportacao(prSender);
}

// ---- ISS ------------------------------------------------------------------------------------------

TOKA_EMP_TREDZC425ALIQISSMGR* TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(TComponent* prOwner, bool /*prCad*/,
                                                                      bool prIntegracao,
                                                                      bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  // Always on the editing data module, also when opened for reading.
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZC425ALIQISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZC425ALIQISS", true, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEMC425",
                             "tbOKA_EMP_TREDZC425ALIQISS"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TREDZC425ALIQISSMGR::Inicializa() {
  TOKA_EMP_TREDZC425ALIQISS::Inicializa();
  FEditORDEMISS = nullptr;
  FEditALIQISS = nullptr;
  return true;
}

std::string TOKA_EMP_TREDZC425ALIQISSMGR::GetSQLInconsistencias() {
  return SQLInconsistenciasFamilia(
      "Z.BDSESSAO, Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMTOT, Z.BDORDEMC425, Z.BDORDEMISS",
      "'C425/D370 - Chave '||Z.BDCHAVE||', ordem do ISS '||Z.BDORDEMISS||', ordem '||Z.BDORDEMC425||': "
      "'||COALESCE(I.BDDESCRICAO, '')",
      "", {"BDORDEMC425", "BDORDEMISS", "BDORDEMTOT"},
      {"BDORDEMVARCFOP", "BDORDEM60I", "BDNUMCOO", "BDORDEMDOCECF", "BDORDEMITEM", "BDORDEMICMS"});
}

void TOKA_EMP_TREDZC425ALIQISSMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoRedZC425ALIQISS", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

void TOKA_EMP_TREDZC425ALIQISSMGR::ShowGridImportacao(TComponent* prSender) {
  uC425Aliq::AbreGrid(this, "TfrImportacaoGrid_RedZC425AliqISS", prSender);
}

void TOKA_EMP_TREDZC425ALIQISSMGR::ClickC425Aliq(TComponent* prSender, TDAOFactory* prDAOMaster) {
  if (auto* w = uC425Aliq::FilhoDoMestre(StaticClassName(), prDAOMaster, "BDORDEMISS"))
    static_cast<TOKA_EMP_TREDZC425ALIQISSMGR*>(w)->ShowGridImportacao(prSender);
}

}  // namespace escrita
