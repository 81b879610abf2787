#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TOKA_EMP_TMOVDEMAISDOC_F100::Inicializa() {
  TLancamentoPadraoMGR::Inicializa();
  return true;
}

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::Inicializa() {
  TOKA_EMP_TMOVDEMAISDOC_F100::Inicializa();
  FTrabalho = TTrabalhoDemaisDocumentos();
  FEditTer = nullptr;
  FEditEmpresa = nullptr;
  FArrayComplemento.clear();
  // Keys come from the server: the screen never lets the user type one.
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetCodEmpSCP() {
  TTextoSQL w("SELECT BDCODEMPSCP FROM TEMPRESAS_SCP WHERE BDCODSCP = ");
  w << (FCODSCPTroca >= 0 ? FCODSCPTroca : GetCODSCP()) << " AND BDCODEMP = " << GetCODEMP();
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

// ---- listing ----------------------------------------------------------------------------------

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetConsulta(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  TTextoSQL w(
      "select i.*, 0 as BDDESCONTONOTA, c.BDNOMCTA, top.bdindicador, oc.bdindicador as bdindicador_oc, "
      "terc.bdnometer, terc.BDCGCTER, terc.BDIETER, usu.BDNOMEUSU, usu2.BDNOMEUSU as BDNOMEUSUINCLU, "
      "t.BDNOMETIPO, t2.BDNOMETIPO as BDNOMETIPOINCLU, prev.bdcodigoatvprev, prev.bddescprev, SCP.BDDESCSCP, "
      "FAC.BDTTBRUTOCRED, FAC.BDIOF, FAC.BDTARIFAS, FAC.BDVLRLIQUIDO, "
      "moeda.BDCODMOEDAS || ' - ' || moeda.BDNOMEMOEDAS as BDDESCMOEDAS, "
      "RET.BDVLRPIS as BDVLRPISRET, RET.BDVLRCOFINS as BDVLRCOFINSRET, RET.BDVLRCSOCIAL, RET.bdvlrir, RET.BDISSRET, "
      "RET.BDVLR_BASEIRPF, NATRENDPIS.bdcodnatrenddesc as BDNATRENDPISDESC, "
      "NATRENDCOFINS.bdcodnatrenddesc as BDNATRENDCOFINSDESC, NATRENDCSLL.bdcodnatrenddesc as BDNATRENDCSLLDESC, "
      "NATRENDIRRF.bdcodnatrenddesc as BDNATRENDIRRFDESC, TipoPis.bdtitulo as BDTituloPis, "
      "TipoCofins.bdtitulo as BDTituloCofins, Tipocsll.bdtitulo as BDtituloCSLL, TipoIRRF.bdtitulo as BDtituloIRRF "
      "from (select * from OKA_EMP_TMOVDEMAISDOC_F100");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << ") i "
       "left outer join centros_tpcc c on (c.BDCODCENTRO = i.BDCODCENTRO and c.BDCODTPCC = i.BDCODTPCC) "
       "left outer join OKA_BASE_TAB_TIPO_OPERACAO top on (top.bdind_oper = i.bdind_oper) "
       "left outer join OKA_BASE_TAB_IND_ORIG_CRED oc on (oc.bdind_orig_cred = i.bdind_orig_cred) "
       "left outer join VW_tterceiro terc on (terc.bdcodter = i.bdcodter) "
       "left outer join tusuario usu on (usu.BDCODUSU = i.BDCODUSU) "
       "left outer join tusuario usu2 on (usu2.BDCODUSU = i.BDCODUSUINCLU) "
       "left outer join TIPOS_LANCAMENTOS_PADRAO t on (t.bdcodtipo = i.bdcodtipo) "
       "left outer join TIPOS_LANCAMENTOS_PADRAO t2 on (t2.bdcodtipo = i.bdtipolaninclu) "
       "left outer join OKA_BASE_TTABATVCONPREV prev on (prev.bdordenatvprev = i.bdordenatvprev) "
       "left outer join TEMPRESAS_SCP SCP on (SCP.BDCODEMP = i.BDCODEMP and SCP.BDCODSCP = i.BDCODSCP "
       "and SCP.BDREFEMP = i.BDREFSOC) "
       "left outer join OKA_EMP_TCALCOPFACTORING_F100 FAC on (FAC.BDCODEMP = i.BDCODEMP and FAC.BDCHAVE = i.BDCHAVE) "
       "left outer join TMOEDAS moeda on (moeda.BDCODMOEDAS = i.BDCODMOEDAS) "
       "left outer join OKA_EMP_TMOVDEMRET RET on (RET.BDCODEMP = i.BDCODEMP and RET.BDCHAVE = i.BDCHAVE) "
       "left outer join OKA_BASE_TNATREND NATRENDPIS on (NATRENDPIS.bdcodnatrend = RET.BDNATRENDPIS) "
       "left outer join OKA_BASE_TNATREND NATRENDCOFINS on (NATRENDCOFINS.bdcodnatrend = RET.BDNATRENDCOFINS) "
       "left outer join OKA_BASE_TNATREND NATRENDCSLL on (NATRENDCSLL.bdcodnatrend = RET.BDNATRENDCSLL) "
       "left outer join OKA_BASE_TNATREND NATRENDIRRF on (NATRENDIRRF.bdcodnatrend = RET.BDNATRENDIRRF) "
       "left outer join OKA_REINF_TIPO_EVT TipoPis on (TipoPis.bdcodtipo = NATRENDPIS.bdcodtipo) "
       "left outer join OKA_REINF_TIPO_EVT TipoCofins on (TipoCofins.bdcodtipo = NATRENDCOFINS.bdcodtipo) "
       "left outer join OKA_REINF_TIPO_EVT Tipocsll on (Tipocsll.bdcodtipo = NATRENDCSLL.bdcodtipo) "
       "left outer join OKA_REINF_TIPO_EVT TipoIRRF on (TipoIRRF.bdcodtipo = NATRENDIRRF.bdcodtipo) "
       "order by i.BDCODEMP, i.BDCHAVE desc";
  CommandText(w.Texto());
}

// ---- totals -----------------------------------------------------------------------------------

std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::MontaConsultaTotal(TTotalDemDoc prTipo, const TTextoSQL& prEmpresa,
                                                               int prMes, int prAno) {
  TTextoSQL w("select m.bdCODEMP, m.bdREFLAN, ");
  switch (prTipo) {
    case ttdTerceiro: w << "g.bdCODTER, g.bdNOME"; break;
    case ttdTipoDocumento: w << "g.bdCODTIPODOC, g.bdDESCRICAO"; break;
    case ttdTipoOperacao: w << "g.bdIND_OPER, g.bdDESCRICAO"; break;
  }
  w << ", count(m.BDCHAVE) as BDTOTALLAN, sum(coalesce(m.BDVL_OPER, 0)) as bdVLRCONTAB, "
       "0 as bdBASEICMS, 0 as bdVLRICMS, 0 as bdISENTASICMS, 0 as bdOUTRASICMS, 0 as bdBASEIPI, 0 as bdVLRIPI, "
       "0 as bdISENTASIPI, 0 as bdOUTRASIPI, 0 as bdBASEST, 0 as bdVLRST, 0 as BDVLR_FCP_UF_DEST, "
       "0 as BDVLRICMS_UF_DEST, 0 as BDVLRICMS_UF_REM, "
       "sum(coalesce(r.BDVLRPIS, 0)) as bdVLRPISRET, sum(coalesce(r.BDVLRCOFINS, 0)) as bdVLRCOFINSRET, "
       "sum(coalesce(r.BDVLRCSOCIAL, 0)) as bdVLRCSOCIAL, sum(coalesce(m.BDVLR_PIS, 0)) as bdVLRPIS, "
       "sum(coalesce(m.BDVLR_COFINS, 0)) as bdVLRCOFINS, sum(coalesce(r.BDISSRET, 0)) as bdVLRISSRET, "
       "sum(coalesce(r.BDVLRIR, 0)) as bdVLRIRRET, "
       "case when m.BDIND_OPER = 1 then 'Aquisição' else 'Receita' end as bdTIPOOPER "
       "from OKA_EMP_TMOVDEMAISDOC_F100 m "
       "left outer join OKA_EMP_TMOVDEMRET r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) ";
  switch (prTipo) {
    case ttdTerceiro: w << "join VW_TTERCEIRO_SIMPLES g on (g.BDCODTER = m.BDCODTER) "; break;
    case ttdTipoDocumento: w << "join OKA_BASE_TCADTIPODEMDOC g on (g.BDCODTIPODOC = m.BDCODTIPODOC) "; break;
    case ttdTipoOperacao: w << "join OKA_BASE_TAB_TIPO_OPERACAO g on (g.BDIND_OPER = m.BDIND_OPER) "; break;
  }
  w << "WHERE  (";
  if (prEmpresa.Vazio())
    w << "1 = 1";
  else
    w << prEmpresa;
  w << ") ";
  if (prMes > 0)
    w << "  AND (m.bdREFLAN = " << prAno * 100 + prMes << ") ";
  else
    w << "  AND (m.bdREFLAN >= " << prAno * 100 + 1 << " AND m.bdREFLAN <= " << prAno * 100 + 12 << ") ";
  w << "group by 1, 2, 3, 4, bdTIPOOPER order by 1, 2, 3, 4";
  return w.Texto();
}

std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetConsultaTotalLanTerceiro(const TTextoSQL& prEmpresa, int prMes,
                                                                        int prAno, const std::string& prSQLConsulta) {
  TOKA_EMP_TMOVDEMAISDOC_F100::GetConsultaTotalLanTerceiro(prEmpresa, prMes, prAno, prSQLConsulta);
  return MontaConsultaTotal(ttdTerceiro, prEmpresa, prMes, prAno);
}

std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetConsultaTotalTipoDocumento(const TTextoSQL& prEmpresa, int prMes,
                                                                          int prAno, const std::string& prSQLConsulta) {
  TOKA_EMP_TMOVDEMAISDOC_F100::GetConsultaTotalTipoDocumento(prEmpresa, prMes, prAno, prSQLConsulta);
  return MontaConsultaTotal(ttdTipoDocumento, prEmpresa, prMes, prAno);
}

std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetConsultaTotalTipoOperacao(const TTextoSQL& prEmpresa, int prMes,
                                                                         int prAno, const std::string& prSQLConsulta) {
  TOKA_EMP_TMOVDEMAISDOC_F100::GetConsultaTotalTipoOperacao(prEmpresa, prMes, prAno, prSQLConsulta);
  return MontaConsultaTotal(ttdTipoOperacao, prEmpresa, prMes, prAno);
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChamaTelaTotais(const std::string& prTela) {
  auto wSQL = std::make_unique<TStringList>();
  wSQL->SetText(GetSQLCommandText());
  TPackagesUtil::CarregaFormParamsObj(prTela, this, {TObjetoTela(static_cast<TObject*>(wSQL.get()))});
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChamaTelaTotaisPorTerceiro() { ChamaTelaTotais("TfrConsultaTotTercDemDoc"); }
void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChamaTelaTotaisPorTipoDocumento() {
  ChamaTelaTotais("TfrConsultaTotTipoDocumento");
}
void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChamaTelaTotaisPorTipoOperacao() { ChamaTelaTotais("TfrConsultaTotTipoOperacao"); }

int TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetChaveDemaisDocumentos_Integracao(int prEmpresa, int prChave,
                                                                        int prTotalRegistro) {
  auto wProxy = std::make_unique<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  return wProxy->GetChaveDemaisDocumentos_Integracao(prEmpresa, prChave, prTotalRegistro);
}

// ---- record check of imported rows --------------------------------------------------------------

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) {
  TOKA_EMP_TMOVDEMAISDOC_F100::SetDAONotasExistentes(prEmpresa, prFiltro);
  if (!GetDAONotasExistentes()) SetDAONotasExistentesMgr(CreateMgr(this, false));
  SetDAOTerceirosExistentes();
}

namespace {
// A column of the current row as trimmed text ("" when null or missing).
std::string uF100_Texto(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}
}  // namespace

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  SetDtLanc(GetDT_OPER());
  TOKA_EMP_TMOVDEMAISDOC_F100::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const int wAntes = FQtdRegInconsDAOAtu;
  const TListaPK wPK = GetObjListaPK();
  const std::string wNumDoc = uF100_Texto(*this, "BDNUMDOC");

  // Duplicate of a stored entry (same company, date, number, participant and both CSTs).
  if (GetDAONotasExistentes() &&
      GetDAONotasExistentes()->FindDemaisDocumentos(this, GetCHAVE())) {
    const TDateTime wData = GetDT_OPER();
    prLista->Add_Atencao("Lançamento de demais documentos existente - Documento " + wNumDoc + ", Data operação " +
                             (wData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", wData)) +
                             ", Participante " + uF100_Texto(*this, "BDCODTER") + ", PIS " +
                             uF100_Texto(*this, "BDCODCSTPIS") + ", Cofins " + uF100_Texto(*this, "BDCODCSTCOF") + ".",
                         false, &wPK, ciRegistroDuplicado);
    SetExisteLancamento(true);
  }

  // Product missing or inconsistent in the import.
  CarregaProdutosInconsistentes();
  if (GetCODPROD() != 0 && FProdutosInconsistentes.count(GetCODPROD()))
    prLista->Add_Atencao("Lançamento - Chave " + QuotedStr(std::to_string(GetCHAVE())) + ", Documento " + wNumDoc +
                             " - produto não existente na base ou inconsistente!",
                         false, &wPK);

  // Rules of the register (every one is tested).
  const std::string wPrefixo = "Lançamento demais documentos - Chave " + QuotedStr(std::to_string(GetCHAVE())) +
                               ", Documento " + wNumDoc;
  auto wAtencao = [&](const std::string& prSufixo) { prLista->Add_Atencao(wPrefixo + prSufixo, false, &wPK); };
  const int wOper = GetIND_OPER();
  if (GetCODTIPODOC() == 0) wAtencao(": Código do tipo documento não cadastrado!");
  if (GetCODCSTPIS() == 0) wAtencao(": Código do PIS não informado.");
  if (GetCODCSTCOF() == 0) wAtencao(": Código do Cofins não informado.");
  if (wOper == 1 && GetCODTER() < 1) wAtencao(": Participante obrigatório para essa operação.");
  if (wOper == 1 && GetIND_ORIG_CRED() < 1) wAtencao(": Origem de crédito obrigatório para essa operação.");
  if (wOper == 1 && GetNAT_BC_CRED() < 1) wAtencao(": Natureza da base de crédito obrigatória para essa operação.");
  if (wOper == 0) wAtencao(": Tipo operação não informado.");

  // Factoring verdict of the import writer.
  const std::string wIncon = uF100_Texto(*this, "BDINCON");
  const std::string wPrefixoChave = "Lançamento demais documentos - Chave " + QuotedStr(std::to_string(GetCHAVE()));
  if (wIncon == "1")
    prLista->Add_Atencao(wPrefixoChave +
                             ", sem participante informado e com valores de factoring, para vinculo de valores no "
                             "lançamento, necessário ter o participante conforme contrato!",
                         false, &wPK);
  else if (wIncon == "2")
    prLista->Add_Atencao(wPrefixoChave +
                             ", Lançamento com valores de factoring sem contrato vinculado, deve existir contrato com "
                             "mesmo participante, data de validade e movimento!",
                         false, &wPK);

  // The user's apportionment of an entry accounted by apportionment.
  ValidaRateio(prLista);

  // Only a row without any message has its accounting staged.
  if (prLista->Count() == wAntes) {
    FInconsistencias = prLista;
    GeraAutoFolhaImportacao();
    GeraContabilizacaoImportacao();
  }
}

// ---- products ---------------------------------------------------------------------------------

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::CarregaProdutosInconsistentes() {
  if (FProdutosLidos || !FDAOProduto) return;
  FProdutosLidos = true;
  FProdutosInconsistentes.clear();
  const std::string wSQL = FDAOProduto->GetSQLInconsistencias();
  if (wSQL.empty()) return;
  std::unique_ptr<TDAOFactory> w(
      TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "tbProdutosInconsistentes", "TCADPRO", 0, tpTable, ""));
  w->SetConexao(&FDAOProduto->Conexao());
  w->CommandText(wSQL);
  TField* f = w->FindField("BDCODPROD");
  if (!f) return;
  for (w->First(); !w->Eof(); w->Next())
    if (!f->IsNull()) FProdutosInconsistentes.insert(f->AsInteger());
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::VinculaProdutos(TDAOFactory* prDaoProd) {
  if (!prDaoProd) return;
  if (FHugeFileForTpIntegracao && GetSessaoImp() > 0) {
    // The staged rows, by the links the products' manager holds and those it staged.
    DescarregaSessao();
    const int S = GetSessaoImp();
    TTextoSQL wAtualiza("UPDATE TMP_OKA_EMP_TMOVDEMDOCF100_TEMP H SET H.BDCODPROD = ");
    if (prDaoProd->GetHugeFileForTpIntegracao() && prDaoProd->GetSessaoImp() > 0) {
      TTextoSQL u(wAtualiza);
      u << "(SELECT FIRST 1 P.BDCODPROD FROM ";
      u.Identificador(prDaoProd->GetTableName()) << " P WHERE P.BDSESSAO = " << prDaoProd->GetSessaoImp()
        << " AND P.BDCODEMP = H.BDCODEMP AND P.BDCODSAIDA = H.BDCODPRODARQ) WHERE H.BDSESSAO = " << S << " AND EXISTS "
        << "(SELECT 1 FROM ";
      u.Identificador(prDaoProd->GetTableName()) << " P WHERE P.BDSESSAO = " << prDaoProd->GetSessaoImp()
        << " AND P.BDCODEMP = H.BDCODEMP AND P.BDCODSAIDA = H.BDCODPRODARQ)";
      Conexao().ExecSQL(u.Texto());
    }
    TField* wEmp = prDaoProd->FindField("BDCODEMP");
    TField* wSaida = prDaoProd->FindField("BDCODSAIDA");
    TField* wProd = prDaoProd->FindField("BDCODPROD");
    if (!wEmp || !wSaida || !wProd) return;
    // The first link of a code, as a search finds it.
    std::set<std::pair<int, std::string>> wFeitos;
    for (prDaoProd->First(); !prDaoProd->Eof(); prDaoProd->Next()) {
      if (wSaida->IsNull() || wProd->IsNull() || !wFeitos.insert({wEmp->AsInteger(), wSaida->AsString()}).second)
        continue;
      TTextoSQL u(wAtualiza);
      u << wProd->AsInteger() << " WHERE H.BDSESSAO = " << S << " AND H.BDCODEMP = " << wEmp->AsInteger()
        << " AND H.BDCODPRODARQ = ";
      u.Literal(wSaida->AsString());
      Conexao().ExecSQL(u.Texto());
    }
    return;
  }
  SetIndexFieldNamesProperty("");
  for (First(); !Eof(); Next()) {
    TField* wArq = FindField("BDCODPRODARQ");
    if (!wArq || wArq->IsNull()) continue;
    if (!prDaoProd->SearchKey("bdCODEMP;bdCODSAIDA", {Variant(GetCODEMP()), Variant(wArq->AsString())})) continue;
    Edit();
    SetCODPROD(prDaoProd->FieldByName("BDCODPROD").AsInteger());
    Post();
  }
}

}  // namespace escrita
