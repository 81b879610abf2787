/*
 * Handles the C176 rows of an exit's product lines from import to review.
 * TImportacaoLancamentoC176 collects one row in its fields, and SetRegistro appends it to the
 * manager's dataset, numbers it within its product line and posts it. The manager then asks the
 * server to link participants by session, shows the rows of a chosen product line, and reports
 * problems either row by row or through a query over a bulk session's stored findings.
 * InicializaVariaveis marks every collected value as not given, and SetRegistro relies on those
 * marks to know which columns to leave alone.
 */
#include "entries/sped/uOKA_EMP_TMOVSTC176DBMGR.h"

#include "core/uTERCEIROMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_EMP_TMOVSTC176DBMGR_ {

// Writes a column only when the dataset has it (the two import structures name their columns apart).
template <class T>
void GravaSeExisteC176(TDAOFactory* prDao, const char* prCampo, const T& prValor) {
  if (TField* f = prDao->FindField(prCampo)) f->SetAsVariant(Variant(prValor));
}

}  // namespace uOKA_EMP_TMOVSTC176DBMGR_

using namespace uOKA_EMP_TMOVSTC176DBMGR_;

TOKA_EMP_TMOVSTC176MGR* TOKA_EMP_TMOVSTC176MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                          bool prIntegracao, bool prHugeFileForTpIntegracao) {
  // A session table is an import structure: without prIntegracao the object keeps its table.
  const bool wHuge = prHugeFileForTpIntegracao && prIntegracao && !prMemory;
  // Memory wins over import here: with prMemory and prIntegracao both true the post mode is
  // tpMemory, the rows are numbered in BDORDEMC176 and the session table is not used.
  const TTypePost wPost = prMemory ? tpMemory : prIntegracao ? tpIntegracao : tpTable;
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TMOVSTC176MGR>(
      prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVSTC176",
      wHuge ? TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVSTC176") : std::string("OKA_EMP_TMOVSTC176"), 0, wPost,
      prMemory ? "BDORDEMC176" : "");
  // Opens with no stored rows. The typed nulls add name, document and change marker columns for
  // both participants of a row, plus BDINCONSISTENTE, so that the dataset can hold them during the
  // review.
  if (wPost == tpIntegracao && !wHuge)
    w->CommandText(
        "select OKA_EMP_TMOVSTC176.*, cast(null as varchar(100)) as BDNOMETER, cast(null as varchar(18)) as "
        "BDCGCTER, cast(null as integer) as BDALTCODTER, cast(null as varchar(100)) as BDNOMETER_NFE, cast(null as "
        "varchar(18)) as BDCGCTER_NFE, cast(null as integer) as BDALTCODTER_NFE, cast(null as integer) as "
        "BDINCONSISTENTE from OKA_EMP_TMOVSTC176 where bdCODEMP is null");
  if (wHuge) w->ConfiguraHugeFileForTpIntegracao(2000);
  return w;
}

bool TOKA_EMP_TMOVSTC176MGR::Inicializa() {
  TOKA_EMP_TMOVSTC176::Inicializa();
  // Each pair ties a participant code column to its change marker. A C176 row has two
  // participants: that of the last entry and that of the retention NF-e.
  FCamposParticipante = {{"BDCODTER", "BDALTCODTER"}, {"BDCODTER_NFE", "BDALTCODTER_NFE"}};
  // Created on first use by ParticipanteInconsistente.
  FDAOTerceiro = nullptr;
  return true;
}

void TOKA_EMP_TMOVSTC176MGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoC176", prOwner, {TObjetoTela(this)});
}

void TOKA_EMP_TMOVSTC176MGR::ShowGridImportacao(TComponent* prSender) {
  // An empty dataset gets a message instead of an empty grid. ClickC176 also relies on this after
  // it changes the query.
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C176", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TMOVSTC176MGR::ClickC176(TComponent* prOwner, TDAOFactory* prDaoMovPro) {
  // The C176 manager is looked up by class name among the DAOs aggregated to the product line. A
  // null prDaoMovPro also gives a null w, so the test below stops before prDaoMovPro is used.
  auto* w = prDaoMovPro ? dynamic_cast<TOKA_EMP_TMOVSTC176MGR*>(prDaoMovPro->GetDaoAgregado(StaticClassName()))
                        : nullptr;
  if (!w || prDaoMovPro->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // In a bulk session the rows are read from the session table for the current product line alone.
  // All five conditions are needed, since the same product order can occur under another item,
  // entry, company or session. The new command replaces the manager's previous one.
  if (w->GetHugeFileForTpIntegracao()) {
    TTextoSQL wSQL("SELECT * FROM ");
    wSQL.Identificador(w->GetTableName());
    wSQL << " WHERE BDSESSAO = " << w->GetSessaoImp()
         << " AND BDCODEMP = " << prDaoMovPro->FieldByName("BDCODEMP").AsInteger()
         << " AND BDCHAVE = " << prDaoMovPro->FieldByName("BDCHAVE").AsInteger()
         << " AND BDORDEM = " << prDaoMovPro->FieldByName("BDORDEM").AsInteger()
         << " AND BDORDEMPRO = " << prDaoMovPro->FieldByName("BDORDEMPRO").AsInteger();
    w->CommandText(wSQL.Texto());
  }
  // Otherwise the rows shown are those of the product line's current row (a child of it).
  w->ShowGridImportacao(prOwner);
}

void TOKA_EMP_TMOVSTC176MGR::VincularParticipanteRetencao() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // Only the session number goes to the server; the rows held by this object are not passed.
  wCliente->VinculaParticipanteRetC176(GetSessaoImp());
}

bool TOKA_EMP_TMOVSTC176MGR::ParticipanteInconsistente(int prCodTer) {
  // One participant manager is created with this object as owner and reused, so checking many rows
  // does not create one each time.
  if (!FDAOTerceiro) FDAOTerceiro = TTERCEIROMGR::CreateMgr(this, false);
  return FDAOTerceiro->ParticipanteInconsistente(prCodTer, GetSessaoTable("TTERCEIROMGR"));
}

void TOKA_EMP_TMOVSTC176MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSTC176::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  auto q = [this](const char* prCampo) { return "'" + FieldByName(prCampo).AsString() + "'"; };
  const std::string wPrefixo = "Lançamento C176 - Chave " + q("BDCHAVE") + " - Ordem " + q("BDORDEM") +
                               " - Ordem do produto " + q("BDORDEMPRO") + " - Ordem C176 " + q("BDORDEMC176") + ": ";
  const int wModelo = GetMODELO();
  std::string wMensagem;
  // The chain stops at the first rule that fails, so a row yields one finding at most. A row with
  // model 2 and no document number reports only the model; the missing number shows up once the
  // model is corrected. Participant code 0 is refused without a lookup.
  if (GetCODTER() == 0 || ParticipanteInconsistente(GetCODTER()))
    wMensagem = "Participante não existente na base ou inconsistente!";
  else if (wModelo == 0)
    wMensagem = "O modelo é obrigatório!";
  else if (wModelo != 1 && wModelo != 55)
    wMensagem = "O modelo informado deve ser 1 ou 55!";
  else if (GetCODTER_NFE() > 0 && ParticipanteInconsistente(GetCODTER_NFE()))
    wMensagem = "Participante do emitente não existente na base ou inconsistente!";
  else if (GetNUM_DOC_ULT_E() == 0)
    wMensagem = "Número do documento deve ser informado!";
  else if (GetDT_ULT_E() <= TDateTime(0))
    // An empty date reads as 0 (the writer never stores its not-given -1).
    wMensagem = "Data da última entrada deve ser informada!";
  else if (GetQUANT_ULT_E() == Currency(0))
    wMensagem = "Quantidade da última entrada deve ser informada!";
  else if (GetVL_UNIT_ULT_E() == Currency(0))
    wMensagem = "Valor da mercadoria deve ser informado!";
  else if (GetVL_UNIT_BC_ST() == Currency(0))
    wMensagem = "Valor da base de cálculo de ST deve ser informado!";
  if (wMensagem.empty()) return;
  TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao(wPrefixo + wMensagem, false, &wPK);
}

std::string TOKA_EMP_TMOVSTC176MGR::GetSQLInconsistencias() {
  // The session number is both the filter and part of the join, because the staged exits of
  // different sessions share one table and may repeat company and key.
  const std::string s = std::to_string(GetSessaoImp());
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO, I.BDORDEMC176,\r"
         "('C176 - Chave '||I.BDCHAVE||', Ordem '||I.BDORDEM||', Ordem do produto '||I.BDORDEMPRO||', Ordem C176 '"
         "||I.BDORDEMC176||': '||INCO.BDDESCRICAO) BDDESCRICAO,\r"
         "S.BDCHAVENFE, S.BDMODELO, 'SAI' AS PREFMOV, S.bdSERIE, S.BDNUMDOCINI, S.BDDATAEMISSAO\r"
         "FROM OKA_INCON_TMOVSAI I\r"
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA)\r"
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP S ON (S.BDCODEMP = I.BDCODEMP AND S.BDCHAVE = I.BDCHAVE AND "
         "S.BDSESSAO = I.BDSESSAO)\r"
         "WHERE I.BDSESSAO = " + s + " AND I.BDTIPOINCON = 16";
}

// ---- TImportacaoLancamentoC176 ---------------------------------------------------------------

TImportacaoLancamentoC176::TImportacaoLancamentoC176(TComponent*) {
  // Kept by the writer alone (an owner freed first would leave it dangling).
  FMotresProprio = TSQLMGR::CreateMgr(nullptr);
  // One query object serves the whole life of the writer; SetRegistro searches it for each row
  // that brings a reason code.
  FMotresProprio->CommandText("SELECT * FROM OKA_BASE_TTABMOTRES");
  FMotres = FMotresProprio;
}

// Deletes the object through the pointer that owns it; FMotres is only the alias used for
// searching.
TImportacaoLancamentoC176::~TImportacaoLancamentoC176() { delete FMotresProprio; }

// Marks values as not given: -1 for numbers, amounts and the date, "#" for texts. Zero and empty
// text therefore count as given and are written. Call it before filling each row, or values of the
// previous row carry over. The C176 counter and the previous line's keys are left untouched, so
// numbering continues from row to row.
void TImportacaoLancamentoC176::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FOrdemPro = -1;
  FModelo = FNumDocUltE = FCodTer = FNumItemUltE = FCodRespRet = FCodMotres = FCodTerNFe = FNumNfeRet = FCodDa = -1;
  FSerUltE = FNomeTer = FCgcTer = FIETer = FChaveNfeUltE = FChaveNfeRet = FNomeTerNFe = FCgcTerNFe = FIETerNFe =
      FSerNfeRet = FNumDa = "#";
  FDtUltE = TDateTime(-1);
  FQuantUltE = FVlUnitUltE = FVlUnitBcSt = FVlUnitBcIcmsUltE = FAliqIcmsUltE = FVlUnitLimBcIcmsUltE =
      FVlUnitIcmsUltE = FAliqStUltE = FVlUnitRes = FItemNfeRet = FVlUnitResFc = Currency(-1);
}

void TImportacaoLancamentoC176::SetRegistro() {
  if (!FDao) return;
  FDao->Append();
  // Rows in the session table must carry their session, as the review queries filter by it.
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  if (FCodEmp >= 0) FDao->SetCODEMP(FCodEmp);
  if (FChave >= 0) FDao->SetCHAVE(FChave);
  if (FOrdem >= 0) FDao->SetORDEM(FOrdem);
  if (FOrdemPro >= 0) FDao->SetORDEMPRO(FOrdemPro);
  // The count runs within one product line: the same product order under another entry or item is
  // another line and starts again at 1.
  const bool wMesmaLinha =
      FOrdemC176 > 0 && FOrdemPro == FOrdemProAnt && FCodEmp == FCodEmpAnt && FChave == FChaveAnt && FOrdem == FOrdemAnt;
  // Two rows for company 1, key 10, order 1, product order 2 get 1 and 2; a next row with key 11
  // starts at 1. Only the previous row is remembered, so the rows of one product line must arrive
  // one after another.
  FOrdemC176 = wMesmaLinha ? FOrdemC176 + 1 : 1;
  FDao->SetORDEMC176(FOrdemC176);

  auto wInteiro = [this](int v, void (TOKA_EMP_TMOVSTC176::*prSet)(int)) {
    if (v >= 0) (FDao->*prSet)(v);
  };
  // Zero passes this test and is written; only the -1 mark leaves the column unset.
  auto wMoeda = [this](Currency v, void (TOKA_EMP_TMOVSTC176::*prSet)(Currency)) {
    if (v > Currency(-1)) (FDao->*prSet)(v);
  };
  auto wTexto = [this](const std::string& v, void (TOKA_EMP_TMOVSTC176::*prSet)(const std::string&)) {
    if (v != "#") (FDao->*prSet)(v);
  };
  wInteiro(FModelo, &TOKA_EMP_TMOVSTC176::SetMODELO);
  wInteiro(FNumDocUltE, &TOKA_EMP_TMOVSTC176::SetNUM_DOC_ULT_E);
  wTexto(FSerUltE, &TOKA_EMP_TMOVSTC176::SetSER_ULT_E);
  if (FDtUltE > TDateTime(-1)) FDao->SetDT_ULT_E(FDtUltE);
  wMoeda(FQuantUltE, &TOKA_EMP_TMOVSTC176::SetQUANT_ULT_E);
  wMoeda(FVlUnitUltE, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_ULT_E);
  wMoeda(FVlUnitBcSt, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_BC_ST);
  wTexto(FChaveNfeUltE, &TOKA_EMP_TMOVSTC176::SetCHAVE_NFE_ULT_E);
  wInteiro(FNumItemUltE, &TOKA_EMP_TMOVSTC176::SetNUM_ITEM_ULT_E);
  wMoeda(FVlUnitBcIcmsUltE, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_BC_ICMS_ULT_E);
  wMoeda(FAliqIcmsUltE, &TOKA_EMP_TMOVSTC176::SetALIQ_ICMS_ULT_E);
  wMoeda(FVlUnitLimBcIcmsUltE, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_LIM_BC_ICMS_ULT_E);
  wMoeda(FVlUnitIcmsUltE, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_ICMS_ULT_E);
  wMoeda(FAliqStUltE, &TOKA_EMP_TMOVSTC176::SetALIQ_ST_ULT_E);
  wMoeda(FVlUnitRes, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_RES);
  // The register's codes 1 to 3 are stored as 0 to 2.
  if (FCodRespRet >= 0) FDao->SetCOD_RESP_RET(FCodRespRet - 1);
  wTexto(FChaveNfeRet, &TOKA_EMP_TMOVSTC176::SetCHAVE_NFE_RET);
  wTexto(FSerNfeRet, &TOKA_EMP_TMOVSTC176::SetSER_NFE_RET);
  wInteiro(FNumNfeRet, &TOKA_EMP_TMOVSTC176::SetNUM_NFE_RET);
  wMoeda(FItemNfeRet, &TOKA_EMP_TMOVSTC176::SetITEM_NFE_RET);
  wInteiro(FCodDa, &TOKA_EMP_TMOVSTC176::SetCOD_DA);
  wTexto(FNumDa, &TOKA_EMP_TMOVSTC176::SetNUM_DA);
  wMoeda(FVlUnitResFc, &TOKA_EMP_TMOVSTC176::SetVL_UNIT_RES_FC);

  // Participant of the last entry, with what the server needs to link it.
  wInteiro(FCodTer, &TOKA_EMP_TMOVSTC176::SetCODTER);
  if (FNomeTer != "#") GravaSeExisteC176(FDao, "BDNOMETER", FNomeTer);
  if (FCgcTer != "#") GravaSeExisteC176(FDao, "BDCNPJ", FCgcTer);
  // Unlike the name and the document, this column is filled even when nothing was given: a missing
  // or empty value becomes "ISENTO".
  GravaSeExisteC176(FDao, "BDIETER", FIETer != "#" && !FIETer.empty() ? FIETer : std::string("ISENTO"));
  // Participant of the retention NF-e.
  wInteiro(FCodTerNFe, &TOKA_EMP_TMOVSTC176::SetCODTER_NFE);
  if (FNomeTerNFe != "#") GravaSeExisteC176(FDao, "BDNOMETER_NFE", FNomeTerNFe);
  if (FCgcTerNFe != "#") GravaSeExisteC176(FDao, "BDCNPJ_NFE", FCgcTerNFe);

  // The row stores the BDORDEMMOTRES of the matching reason, not the code received. A code with no
  // match leaves the column unset and raises no finding here.
  if (FCodMotres >= 0 && FMotres && FMotres->SearchKey("BDCODEXPMOT", {Variant(FCodMotres)}))
    FDao->SetORDEMMOTRES(FMotres->FieldByName("BDORDEMMOTRES").AsInteger());
  // Both markers are set on each row, whether or not that participant was given.
  GravaSeExisteC176(FDao, "BDALTCODTER", 1);
  GravaSeExisteC176(FDao, "BDALTCODTER_NFE", 1);
  FDao->Post();
  // The keys are remembered only after Post. If Post throws on the first row of a new line, the
  // next row of that line is still seen as its first and gets 1.
  FOrdemProAnt = FOrdemPro;
  FCodEmpAnt = FCodEmp;
  FChaveAnt = FChave;
  FOrdemAnt = FOrdem;
}

}  // namespace escrita
