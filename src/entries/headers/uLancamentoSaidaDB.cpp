#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"

#include <memory>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

void TLancamentoSaidaMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
  FDtLanc = GetDATAEMISSAO();
  TLancamentoEntSaiMGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const std::string wAspas = QuotedStr(std::to_string(GetCHAVE()));
  const TListaPK wPK = GetObjListaPK();
  if (!FLancBloqExistente) {
    auto wAdd = [&](const std::string& m) {
      prLista->Add_Atencao("Lançamento de saída - chave " + wAspas + m, false, &wPK, ciNenhum, nullptr, wDoc);
    };
    if (GetDATASAIDA().Value < GetDATAEMISSAO().Value)
      wAdd(": data da emissão não pode ser maior que a data de saída!");
    const int m = GetMODELO();
    const bool wTransporte = m == 7 || m == 8 || m == 57 || m == 63 || m == 67 || m == 800;
    if (GetCODTIPO() != 105 && wTransporte && GetCODCID() <= 0) wAdd(": Cidade de coleta é obrigatória.");
    const Variant wCid = FieldByName("BDCODCID").AsVariant();
    if (!wCid.IsNull() && wCid.AsInt64() == 0) wAdd(": cidade não informada ou não encontrada na base.");
  }
  InformaInconsistenciaItens(prLista);
}

void TLancamentoSaidaMGR::GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) {
  if (FHugeFileForTpIntegracao) return;
  ChecaItensMercadorias(prLista, false);
}

void TLancamentoSaidaMGR::GetConsultaSaida(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  const std::string wSQL = MontaSQLConsultaLista(prWhere);
  CommandText(wSQL, eaOpen);
  SetSQLSegregacaoCFOP(wSQL);
}

void TLancamentoSaidaMGR::GetConsultaSaidaExp(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  CommandText(MontaSQLConsultaExportacao(prWhere), eaOpen);
}

// ---- construction -------------------------------------------------------------------------------

namespace saida {

std::string EstruturaImportacao(const std::string& prTabela) {
  return "select first 0 BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAEMISSAO, BDESPECIE, BDSERIE, BDNUMDOCFIM, "
         "BDTIPLAN, BDMODELO, BDEMITENTE, BDDATASAIDA, BDCODSITNF, BDREFLAN, BDCIFFOB, BDCODTIPO, BDCODUSU, BDDATALAN, "
         "BDHORALAN, BDDATACANC, BDCHAVETALON, BDVALORNOTA, BDDESCONTONOTA, BDCHAVENFE, BDCONDPGTO, BDSUBSERIE, "
         "BDCODSTATUSLAN, BDTIPOLANINCLU, BDCODUSUINCLU, BDDATAINCLUSAO, BDHORAINCLUSAO, bdVLRTOTPIS, bdVLRTOTCOFINS, "
         "bdVLRTOTPISST, bdVLRTOTCOFINSST, bdVLRTOTOUT, cast(null as integer) as bdALTCODTER, "
         "cast(null as varchar(100)) as bdNOMETER, cast(null as varchar(20)) as BDAPELIDOTER, "
         "cast(null as varchar(2)) as bdSIGLAUFTER, cast(null as varchar(18)) as bdCNPJ, "
         "cast(null as varchar(5)) as bdSETADOVALORNOTA, cast(null as varchar(5)) as BDSERIEORIGINAL, "
         "cast(null as numeric(15,2)) as BDTOTVALC190, BDCODCID, BDCODEQUIPSAT, cast(null as varchar(9)) as BDNRSERIE, "
         "BDCNPJDESTCFE, cast(null as varchar(5)) as BDLANCAINSSEMPOBRA, cast(null as varchar(5)) as BDDESCONTOAJUSTO, "
         "cast(null as varchar(40)) as bdNOMECID, cast(null as integer) as BDTIPOTRANSF, "
         "cast(null as integer) as bdCODIGOPLAPLANOTROCA, BDOPINTERNA, cast(null as integer) as BDINCONSISTENTE from " +
         prTabela;
}

TDAOFactory* Agregado(TDAOFactory* prDAO, std::string_view prClasse) {
  for (TDAOFactory* a : prDAO->GetAggregates())
    if (a->ClassNameIs(prClasse)) return a;
  return nullptr;
}

int64_t Inteiro(TConexaoBanco& prCon, const std::string& prSQL) { return prCon.ValorSQL(prSQL).AsInt64Def(); }

}  // namespace saida

TLancamentoSaidaMGR* TLancamentoSaidaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                    bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TLancamentoSaidaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAI", prCad, prIntegracao, prHugeFileForTpIntegracao, "", "tbMovimentoSaida",
                             5000));
  std::vector<TDAOFactory*> wFilhosSessao;
  if (prCad && !prIntegracao) {
    w->SetDaoComunicacaoTele(TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(w, prCad, true, false, false));
    w->FDAOConhecimentoTransporteSintegra =
        TOKA_EMP_TMOVSAICTRMGR::CreateMgr(w, prCad, true, false, prHugeFileForTpIntegracao);
    auto* wFunrural = TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(w, prCad, false, false);
    wFunrural->SetPostAggregate(false);
    w->AddAggregateDAO(wFunrural);
    w->FOKA_EMP_TMOVSAIFUNRURAL = wFunrural;
    auto* wStatus = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(w, prCad, false, true);
    wStatus->SetCarregaTodosRegistrosCadastro(true);
    w->AddAggregateDAO(wStatus);
    w->SetOKA_EMP_TMOVSTATUS(wStatus);
    auto* wAutomatico = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(w, prCad, false, false);
    wAutomatico->SetPostAggregate(false);
    wAutomatico->SetCarregaTodosRegistrosCadastro(true);
    w->AddAggregateDAO(wAutomatico);
    w->SetOKA_EMP_TMOVSTATUSAut(wAutomatico);
  } else if (prIntegracao) {
    w->SetDaoComunicacaoTele(TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(w, prCad, false, true, prCad ? false : wHuge));
    w->FDAOConhecimentoTransporteSintegra =
        TOKA_EMP_TMOVSAICTRMGR::CreateMgr(w, prCad, false, true, prHugeFileForTpIntegracao);
    if (!prCad) {
      auto* wFunrural = TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(w, false, true, prHugeFileForTpIntegracao);
      wFunrural->SetPostAggregate(false);
      w->AddAggregateDAO(wFunrural);
      w->FOKA_EMP_TMOVSAIFUNRURAL = wFunrural;
      w->FImportacaoOKA_EMP_TMOVSAIFUNRURAL = new TImportacaoOKA_EMP_TMOVSAIFUNRURAL(w);
      w->FImportacaoOKA_EMP_TMOVSAIFUNRURAL->SetDAOOKA_EMP_TMOVSAIFUNRURAL(wFunrural);
      wFilhosSessao.push_back(wFunrural);
    }
  }
  w->CriaDAOConfLancRepetidos();
  if (prIntegracao) {
    auto* wStatus = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(w, prCad, true);
    w->AddAggregateDAO(wStatus);
    w->SetOKA_EMP_TMOVSTATUS(wStatus);
    if (wHuge)
      w->SetSessaoImp(w->GetSessaoHugeFile());
    else
      w->CommandText(saida::EstruturaImportacao(w->GetTableName()));
    w->FImportacao_TreeView = new TUtilImportacao_Padrao_Treeview(w);
    auto wTotalizador = std::make_unique<TStringList>();
    wTotalizador->SetSorted(true);
    w->SetTotalizadorCFOP(wTotalizador.release());
  }
  auto* wDeducoes = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  wDeducoes->SetPostAggregate(false);
  w->AddAggregateDAO(wDeducoes);
  w->SetOKA_EMP_TMOVDEDMGR(wDeducoes);
  wFilhosSessao.push_back(wDeducoes);
  if (wHuge)
    for (TDAOFactory* f : wFilhosSessao)
      if (f->GetHugeFileForTpIntegracao()) f->SetSessaoImp(w->GetSessaoImp());
  w->SetContabilizaNaHeranca(true);
  w->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  w->SetTipoRegIncon(2);
  w->SetCriarNodoTreeView(true);
  w->SetProcessoBloqueioLanc("frLancamentoSaida");
  w->SetFieldsContainerName("FCLancamentoSaida");
  return w;
}

int TLancamentoSaidaMGR::GetChaveLancamento(int prEmpresa, int prChave, int prTotReg) {
  auto wProxy = std::make_unique<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  return wProxy->GetChave_OKA_EMP_TMOVSAI(prEmpresa, prChave, prTotReg);
}

bool TLancamentoSaidaMGR::Inicializa() {
  TLancamentoSaida::Inicializa();
  FDAOConhecimentoTransporteSintegra = nullptr;
  FOKA_EMP_TMOVSAIFUNRURAL = nullptr;
  FImportacaoOKA_EMP_TMOVSAIFUNRURAL = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

// The Sintegra transport manager and the Funrural import writer are owned components, freed with
// the manager.
TLancamentoSaidaMGR::~TLancamentoSaidaMGR() = default;

// ---- documents and settings ---------------------------------------------------------------------

void TLancamentoSaidaMGR::AjustaCidadeLancamento(int prCodCid) {
  TLancamentoSaida::AjustaCidadeLancamento(prCodCid);
  if (GetCODCID() == prCodCid) return;
  const bool wEditando = FState == sdEditDAO || FState == sdInsertDAO;
  if (!wEditando) Edit();
  SetCODCID(prCodCid);
  if (!wEditando) Post();
}

void TLancamentoSaidaMGR::SetNullCHAVETALON() {
  if (FState == sdEditDAO || FState == sdInsertDAO) FieldByName("BDCHAVETALON").Clear();
}

bool TLancamentoSaidaMGR::PodeLancarFolha(bool prExclusao) { return GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(prExclusao); }

bool TLancamentoSaidaMGR::GetLanProAutomatico() { return FDadosEmpAtual && FDadosEmpAtual->FLancProSai; }

void TLancamentoSaidaMGR::SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) {
  TLancamentoSaida::SetDAONotasExistentes(prEmpresa, prFiltro);
  AdicionarListaDAOConsulta();
  if (!FDAONotasExistentes) SetDAONotasExistentesMgr(CreateMgr(this, false, false, false));
}

void TLancamentoSaidaMGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i) {
    TDAOFactory* d = wLista->Items(i);
    if (!d->ClassNameIs(ClassName())) continue;
    if (!FHugeFileForTpIntegracao || d->GetSessaoImp() > 0) return;
  }
  wLista->Add(this);
}

void TLancamentoSaidaMGR::SetDAOTerceirosExistentes() {
  TLancamentoSaida::SetDAOTerceirosExistentes();
  SetDAOTerceiros(TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta()));
}

void TLancamentoSaidaMGR::pAlterarCsts() {
  TLancamentoSaida::pAlterarCsts();
  if (TDAOFactory* wItens = saida::Agregado(this, "TLancamentoItemSaidaMGR"))
    if (TDAOFactory* wProdutos = saida::Agregado(wItens, "TOKA_EMP_TMOVPROSAIMGR"))
      static_cast<TOKA_EMP_TMOVPROSAIMGR*>(wProdutos)->SetUpdateCstBD();
}

void TLancamentoSaidaMGR::BeforeCommit() {
  TLancamentoSaida::BeforeCommit();
  if (Owner() && Owner()->ClassNameIs("TXMLImportNFe")) AtualizaICMSMono();
}

void TLancamentoSaidaMGR::AtualizaICMSMono() {
  TDAOFactory* wItens = nullptr;
  for (TDAOFactory* a : GetAggregates())
    if (a->InheritsFrom("TLancamentoItemSaidaMGR")) {
      wItens = a;
      break;
    }
  if (!wItens) return;
  const int wSessao = wItens->GetSessaoTable("TLancamentoSaidaMGR");
  const std::string wErro = Executa_Script(std::vector<std::string>{
      "update TMP_OKA_EMP_TMOVSAIITENS_TEMP set BDVLRST = coalesce(BDVLRST, 0) + coalesce(BDVLRMONOST, 0), "
      "BDVLRCONTAB = coalesce(BDVLRCONTAB, 0) + coalesce(BDVLRMONOCONTAB, 0) where BDSESSAO = " +
      std::to_string(wSessao)});
  if (!wErro.empty()) throw EDatabaseError(wErro);
}

// ---- bulk import --------------------------------------------------------------------------------

void TLancamentoSaidaMGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                              TTipoLigacaoHugeFile prTipo) {
  TLancamentoSaida::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
  if (!SameText(prCampo, "BDCODTER") || RecordCount() == 0) return;
  const int64_t wTer = prValor.IsNull() ? 0 : prValor.AsInt64Def();
  const std::string t = std::to_string(wTer);
  Conexao().ExecSQL(
      "update " + GetTableName() +
      " S set S.BDCODCID = iif(coalesce(S.BDCODCID, 0) = 0, (select V.BDCODCID from VW_TTERCEIRO_SIMPLES V where "
      "V.BDCODTER = " + t + "), S.BDCODCID), S.BDCNPJ = (select V.BDCGCTER from VW_TTERCEIRO_SIMPLES V where V.BDCODTER = " +
      t + "), S.BDNOMETER = (select V.BDNOME from VW_TTERCEIRO_SIMPLES V where V.BDCODTER = " + t +
      "), S.BDSIGLAUFTER = (select V.BDSIGLAUF from VW_TTERCEIRO_SIMPLES V where V.BDCODTER = " + t +
      ") where S.BDSESSAO = " + std::to_string(GetSessaoImp()) + " and S.BDCODEMP = " + std::to_string(GetCODEMP()) +
      " and S.BDCHAVE = " + std::to_string(GetCHAVE()));
}

std::string TLancamentoSaidaMGR::GetDeleteHugeFileForTpIntegracao() {
  return "delete from " + GetTableName() + " S where S.BDSESSAO = " + std::to_string(GetSessaoImp()) +
         " and S.BDALTCODTER is not null and exists (select 1 from OKA_EMP_TMOVSAI M where M.BDCODEMP = S.BDCODEMP "
         "and M.BDCHAVE = S.BDEDITCHAVE)";
}

void TLancamentoSaidaMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TLancamentoSaida::GetInconsistenciaHugeFile(prLista);
  const int wEmp = RecordCount() > 0 ? GetCODEMP() : FCodEmpresa;
  const Variant wAuto = Conexao().ValorSQL(
      "select A.BDCADPROAUTO from TEMPRESAS E join OKA_BASE_TACOESINCONS A on (A.BDCODPLANOINCONS = "
      "E.BDCODPLANOINCONS) where E.BDCODEMP = " +
      std::to_string(wEmp));
  const bool wCadProAuto = !wAuto.IsNull() && SameText(Trim(wAuto.AsString()), "TRUE");
  const bool wValidaCST = !(Owner() && Owner()->ClassNameIs("TImportacaoICMS115DBMGR"));
  // The server reads the session's tables: the packet still in memory goes there first.
  if (FHugeFileForTpIntegracao) DescarregaPacote();
  auto wProxy = std::make_unique<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  wProxy->SetInconsistenciasImpLancSai(GetSessaoImp(), GetSessaoTable("TCADPRO_VINCMGR"), GetSessaoTable("TTERCEIROMGR"),
                                       GetSessaoTable("TOKA_BASE_TEQUIPASATMGR"), GetRefMicro(), wValidaCST,
                                       FDaoCancelamentoInutilizacao, WP_CODIGOUSUARIO(), wCadProAuto);
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0 || !prLista) return;
  // An exit of a locked period (by its issue day, as one held in memory) stays out of the commit.
  RetemBloqueadosSessao(prLista, "BDDATAEMISSAO");
  if (FChecaCabecalhosSessao) ChecaCabecalhosSessao(prLista);
  const std::string S = std::to_string(GetSessaoImp());
  // The pre-accounting procedures take the whole session under one company's plan.
  if (sessao_documentos::EmpresasSessao(Conexao(), "TMP_OKA_EMP_TMOVSAI_TEMP", GetSessaoImp()).Outra)
    prLista->Add_Erro("Lançamentos de saída de mais de uma empresa na mesma importação: contabilização não gerada.");
  // The account findings of the check, as the set-wise accounting reports them.
  const std::string wAchados = fGetSQLInconsistencias(GetSessaoImp(), wEmp, Owner());
  for (const auto& l : Conexao().ConsultaSQL("select X.BDDESCRICAO from (" + wAchados +
                                             ") X where X.BDCODINCONSISTENCIA in (27, 712, 713)"))
    prLista->Add_Erro(l[0].IsNull() ? std::string() : l[0].AsString());
}

std::string TLancamentoSaidaMGR::GetSQLInconsistencias_HugeFile() {
  const int wEmp = RecordCount() > 0 ? GetCODEMP() : FCodEmpresa;
  const Variant wPlanoV = Conexao().ValorSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                             std::to_string(GetRefMicro()) + ", " + std::to_string(wEmp) + ", NULL) SP");
  const std::string wPlano = wPlanoV.IsNull() ? std::string("0") : std::to_string(wPlanoV.AsInt64());
  const std::string wSessao = std::to_string(GetSessaoImp());
  auto t = [](const std::string& c) { return "coalesce(cast(" + c + " as varchar(20)), '')"; };
  const std::string wNat = "cast(IC.BDCODNAT as varchar(7))";
  return "SELECT 'Lançamento de saída - Chave: ' || IC.BDCHAVE || "
         "CASE IC.BDTIPOINCON WHEN 1 THEN ' - ' || coalesce(M.BDDESCRICAO, '') "
         "WHEN 2 THEN ' - Ordem: ' || " + t("IC.BDORDEM") + " || ' - ' || coalesce(M.BDDESCRICAO, '') "
         "WHEN 3 THEN ' - Ordem: ' || " + t("IC.BDORDEM") + " || ' - Ordem produto: ' || " + t("IC.BDORDEMPRO") +
         " || ' - ' || coalesce(M.BDDESCRICAO, '') ELSE '' END || "
         "CASE WHEN IC.BDCODINCONSISTENCIA IN (27, 29, 30, 39, 40, 41, 42, 43, 44, 128, 28, 31, 32) THEN ' (plano ' || '" +
         wPlano + "' || ' - CFOP: ' || substring(" + wNat + " from 1 for 1) || '.' || substring(" + wNat +
         " from 2 for 3) || '-' || substring(" + wNat +
         " from 5 for 3) || ' - condição: ' || CASE IC.BDCONDPGTO WHEN 0 THEN 'Vista' WHEN 1 THEN 'Prazo' ELSE "
         "'Outras' END || '). ' ELSE '' END AS BDINCONSISTENCIA, "
         "2 AS BDNODO, "
         "CASE WHEN IC.BDTIPOINCON IN (1, 2, 3) THEN 'WHERE BDSESSAO=' || IC.BDSESSAO || ' AND BDCODEMP=' || IC.BDCODEMP "
         "|| ' AND BDCHAVE = ' || IC.BDCHAVE || CASE WHEN IC.BDTIPOINCON IN (2, 3) THEN ' AND BDORDEM=' || " +
         t("IC.BDORDEM") + " ELSE '' END || CASE WHEN IC.BDTIPOINCON = 3 THEN ' AND BDORDEMPRO=' || " +
         t("IC.BDORDEMPRO") +
         " ELSE '' END || ';' ELSE '' END AS BDWHERE, "
         "'TMP_OKA_EMP_TMOVSAI_TEMP' AS BDTABLE, M.BDCLASSIFICACAO, M.BDCODINCONSISTENCIA, IC.BDCODPLANOONLINE, "
         "IC.BDCONDPGTO, IC.BDCODNAT, N.BDCLASSIFICACAO AS BDCLASSIFICACAONAT "
         "FROM OKA_INCON_TMOVSAI IC LEFT JOIN TINCONSISTENCIAS M ON (M.BDCODINCONSISTENCIA = IC.BDCODINCONSISTENCIA) "
         "LEFT JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = IC.BDCODNAT) WHERE IC.BDSESSAO = " +
         wSessao;
}

std::vector<std::string> TLancamentoSaidaMGR::GetScriptGravacao() {
  TConexaoBanco& C = Conexao();
  const std::string S = std::to_string(GetSessaoImp());
  const std::string wSessaoTer = std::to_string(GetSessaoTable("TTERCEIROMGR"));
  std::vector<std::string> wScript;
  // A review without a screen leaves the inconsistent exits staged, with their rows, for a later run.
  // The exits staged with their participant's document only take the participant as they are copied
  // (SP_COMMIT_IMP_SAIDA's PVINCULA).
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_SAIDA(" + S + ", " + wSessaoTer + ", " +
                    std::to_string(GetSessaoTable("TCADPRO_VINCMGR")) + ", " +
                    (GetMantemInconsistentesNaSessao() ? "1" : "0") + ", 1)");
  const int wEmpSessao = static_cast<int>(
      saida::Inteiro(C, "select first 1 BDCODEMP from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + S));
  // Each books the staged postings go to (each company's own, an SCP company's) gets its blocks of
  // keys and transactions: a session of two companies never takes keys the other already holds.
  sessao_documentos::ContabilizaSessao(this, GetSessaoImp(), "SAI", wScript);
  TFolhaMetodosClient wFolha(dmKVTConnection()->GetConexao());
  const int wDeducoes = static_cast<int>(
      saida::Inteiro(C, "select count(*) from TMP_OKA_EMP_TMOVSAIDED_TEMP where BDSESSAO = " + S));
  if (wDeducoes > 0)
    wScript.push_back("EXECUTE PROCEDURE SP_LANCA_INTEGRACAO_FOLHA(" + S + ", " + wSessaoTer + "," +
                      std::to_string(wFolha.GetChave_HDWF_EMP_TNOTASFISCAIS(wEmpSessao, wDeducoes)) + ")");
  const bool wProdutorRural = !C.ValorSQL("select 1 from TEMPRESAS where BDCODEMP = " + std::to_string(wEmpSessao) +
                                          " and BDCODCLATRI in (21, 22) and BDTIPOCAEPF = 2 and BDCODNATJUR = '4120'")
                                   .IsNull();
  if (wProdutorRural) {
    const int wFunrural = static_cast<int>(saida::Inteiro(
        C, "select count(*) from TMP_OKA_EMP_TMOVSAIFUNRURAL_TEMP where BDSESSAO = " + S +
               " and BDORDEMINDCOM in (3, 4, 5)"));
    if (wFunrural > 0)
      wScript.push_back("EXECUTE PROCEDURE SP_LANCA_INTEGRACAO_FOLHA(" + S + ", " + wSessaoTer + "," +
                        std::to_string(wFolha.GetChave_HDW_EMP_TCOMERCNFPRODRURAL(wEmpSessao, wFunrural)) + ", TRUE)");
  }
  return wScript;
}

bool TLancamentoSaidaMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  FDocumentosRecusados.clear();
  if (!FHugeFileForTpIntegracao) return TLancamentoSaida::GravaTemporarioNaBase();
  DescarregaPacote();
  if (GravaSessao()) return true;
  // The database refused the session's exits written together: each consistent exit is written
  // alone, and one the database refuses is left out whole and told.
  FDocumentosRecusados =
      sessao_documentos::GravaUmAUm(this, "TMP_OKA_EMP_TMOVSAI_TEMP", "Lançamento de saída", [this] { return GravaSessao(); });
  FErroGravacao.clear();
  return true;
}

bool TLancamentoSaidaMGR::GravaSessao() {
  // The staged edits whose participant changed leave first, in the same transaction (the rows of
  // GetDeleteHugeFileForTpIntegracao), in the pass over the session's headers that links them.
  // Exits staged with their participant's document only take the participant registered by then: as
  // the commit copies them; only those it leaves staged take it in the session first, as every staged
  // exit did before, so a later run finds them as this one left them. Their transport data take theirs
  // in the session.
  std::vector<std::string> wScript{"EXECUTE PROCEDURE SP_VINCULA_PARTICIPANTES_SAIDA(" +
                                   std::to_string(GetSessaoImp()) + ", " +
                                   (GetMantemInconsistentesNaSessao() ? "2" : "0") + ", 1)"};
  // An exit is written with the postings its accounts allow: its account findings, reported by the
  // check, do not keep its staged children (which wait while their exit has findings) from it.
  wScript.push_back("DELETE FROM OKA_INCON_TMOVSAI I WHERE I.BDSESSAO = " + std::to_string(GetSessaoImp()) +
                    " AND I.BDCODINCONSISTENCIA IN (27, 712, 713) AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP H "
                    "WHERE H.BDSESSAO = I.BDSESSAO AND H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE AND "
                    "COALESCE(H.BDINCONSISTENTE, 0) = 0)");
  for (std::string& c : GetScriptGravacao()) wScript.push_back(std::move(c));
  // The findings of the exits that left the session go with them, and an exit an earlier run held
  // back leaves its old session once this commit has stored it mended.
  wScript.push_back("EXECUTE PROCEDURE SP_RESTOS_SESSAO_SAIDA(" + std::to_string(GetSessaoImp()) + ")");
  // The script runs in one transaction, rolled back whole on failure: reported instead of success.
  return Executa_ScriptGravacao(wScript);
}

void TLancamentoSaidaMGR::DescarregaPacote() {
  // The last packets of the children (those not posted with the header too), then the header's, in
  // one unit of work: a header the database refuses leaves nothing of its packet in the session.
  std::vector<TDAOFactory*> wPacote;
  for (TDAOFactory* f : GetAggregates())
    if (f->GetHugeFileForTpIntegracao()) wPacote.push_back(f);
  wPacote.push_back(this);
  TDAOFactory::CommitRetanningJuntos(wPacote);
}

}  // namespace escrita
