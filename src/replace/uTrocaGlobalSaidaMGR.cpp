// The global replace of outgoing goods entries: SAT equipment, F500, D400, CPRB activity, FUNDAP
// and energy type.

#include "replace/uTrocaGlobalSaidaMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalSaidaMGR_ {

// The value a code pair writes: the number, or NULL for none (and 0).
std::string ValorSaida(const std::string& prTexto) {
  const std::string c = TTroca_Global_lancamento_Padrao_YKMGR::CodigoTroca(prTexto);
  return c.empty() || c == "0" ? std::string("NULL") : c;
}

std::string LiteralFUNDAPSaida(const std::string& prIndice) {
  return Trim(prIndice) == "0" ? std::string("'TRUE'") : std::string("'FALSE'");
}

int InteiroCampoSaida(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace uTrocaGlobalSaidaMGR_

using namespace uTrocaGlobalSaidaMGR_;

void TTrocaGlobalSaidaMGR::TTrocaDadosES::AddScriptUpdate(std::vector<std::string>& prScript,
                                                          const std::string& prWhere) const {
  if (FFUNDAP.Pedido()) {
    if (Trim(FFUNDAP.Para).empty()) throw Exception("Troca global recusada: informe o FUNDAP que substitui o atual.");
    prScript.push_back("UPDATE OKA_EMP_TMOVSAI SET BDFUNDAP = " + LiteralFUNDAPSaida(FFUNDAP.Para) + " WHERE " +
                       (Trim(FFUNDAP.De).empty() ? std::string("BDFUNDAP is null")
                                                 : "BDFUNDAP = " + LiteralFUNDAPSaida(FFUNDAP.De)) +
                       " AND " + prWhere);
  }
  if (FTIPOENERGIA.Pedido()) {
    const std::string wPara = NumeroExigido(FTIPOENERGIA.Para, "tipo de energia");
    prScript.push_back("UPDATE OKA_EMP_TMOVSAI SET BDTIPOENERGIA = " + wPara + " WHERE " +
                       (Trim(FTIPOENERGIA.De).empty()
                            ? std::string("BDTIPOENERGIA is null")
                            : "BDTIPOENERGIA = " + NumeroExigido(FTIPOENERGIA.De, "tipo de energia")) +
                       " AND " + prWhere);
  }
}

TTrocaGlobalSaidaMGR* TTrocaGlobalSaidaMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TTrocaGlobalSaidaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(tltSaida);
  return w;
}

TTrocaGlobalSaidaMGR::TTrocaDadosES& TTrocaGlobalSaidaMGR::InicializaDadosES() {
  FDadosES = std::make_unique<TTrocaDadosES>();
  return *FDadosES;
}

bool TTrocaGlobalSaidaMGR::Execute() {
  // An archived period is closed: nothing is read nor written.
  if (TSQLMGR::TemArquivamentoPeriodo({FEmpresa}, FDataIni, FDataFim)) {
    FScriptUpdate.clear();
    FQtdSelecionados = 0;
    FMensagem = "Período arquivado para a empresa " + std::to_string(FEmpresa) + ": nada foi trocado.";
    return false;
  }
  return TTrocaGlobalLancamentoEntSaiMGR::Execute();
}

std::string TTrocaGlobalSaidaMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo,
                                                          const std::string& prAlias, bool prIgnoraProdutos) {
  std::string w = TTrocaGlobalLancamentoEntSaiMGR::GetCondicoesSQLCabecalho(prTipoCampo, prAlias, prIgnoraProdutos);
  const std::string wSAT = CodigoTroca(FEquipamentoSAT);
  if (wSAT.empty()) return w;
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  return GetCondicaoAnd(w, p + "BDCODEQUIPSAT = " + wSAT);
}

bool TTrocaGlobalSaidaMGR::GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  if (!TTrocaGlobalLancamentoEntSaiMGR::GetCondicoesSQLCabecalhoDao(prMovimento, prItens)) return false;
  const std::string wSAT = CodigoTroca(FEquipamentoSAT);
  return wSAT.empty() || std::to_string(InteiroCampoSaida(prMovimento, "BDCODEQUIPSAT")) == wSAT;
}

// ---- statements

void TTrocaGlobalSaidaMGR::ScriptMercadorias() {
  TTrocaGlobalLancamentoEntSaiMGR::ScriptMercadorias();
  // The de and para of a code pair (digits only; an empty de: rows without a code, an empty para:
  // NULL).
  auto wDe = [](const TParTroca& prPar, const char* prCampo) {
    return Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prCampo);
  };
  auto wPara = [](const TParTroca& prPar, const char* prCampo) {
    return Trim(prPar.Para).empty() ? std::string("NULL") : ValorSaida(NumeroExigido(prPar.Para, prCampo));
  };
  auto wCST = [this](const std::string& prTexto, bool prPIS, bool prPara) {
    if (Trim(prTexto).empty()) return prPara ? std::string("NULL") : std::string();
    return std::to_string(CodigoCST(prPIS, prTexto));
  };
  if (FEquipamentoSATPar.Pedido()) ScriptEquipamentoSAT();
  if (FCSTCOFINS.Pedido())
    ScriptF500("BDCODCSTCOF", wCST(FCSTCOFINS.De, false, false), wCST(FCSTCOFINS.Para, false, true));
  if (FCSTPIS.Pedido()) ScriptF500("BDCODCSTPIS", wCST(FCSTPIS.De, true, false), wCST(FCSTPIS.Para, true, true));
  if (FNatRecF500.Pedido())
    ScriptF500("BDCODNATREC", wDe(FNatRecF500, "natureza da receita"), wPara(FNatRecF500, "natureza da receita"));
  if (FCodigoD400.Pedido()) {
    const std::string d = wDe(FCodigoD400, "código do D400");
    const std::string p = wPara(FCodigoD400, "código do D400");
    ScriptD400("bdCODIGO", d, p);
    // Without a de code, the exits of models 13 to 16 without a summary get one.
    if ((d.empty() || d == "0") && p != "NULL")
      FScriptUpdate.push_back("INSERT INTO OKA_EMP_TD400SAI (bdCODEMP, bdCHAVE, bdCODIGO) SELECT s.bdCODEMP, s.bdCHAVE, " +
                              p + " FROM " + GetTabelaMovimento() +
                              " s LEFT OUTER JOIN OKA_EMP_TD400SAI d400 ON (d400.bdCODEMP = s.bdCODEMP AND d400.bdCHAVE = "
                              "s.bdCHAVE) WHERE d400.bdCODEMP IS NULL AND s.bdMODELO IN (13,14,15,16) AND " +
                              GetWhereChaveBetween("s", "BDCHAVE", true) + GetCondicoesSQLCabecalho(tcaNenhum, "s", false));
  }
  if (FCSTPISD400.Pedido())
    ScriptD400("bdCODCSTPIS", wCST(FCSTPISD400.De, true, false), wCST(FCSTPISD400.Para, true, true));
  if (FCSTCOFINSD400.Pedido())
    ScriptD400("bdCODCSTCOF", wCST(FCSTCOFINSD400.De, false, false), wCST(FCSTCOFINSD400.Para, false, true));
  if (FNatRecD400.Pedido())
    ScriptD400("bdCODNATREC", wDe(FNatRecD400, "natureza da receita"), wPara(FNatRecD400, "natureza da receita"));
  if (FContaD400.Pedido()) ScriptContaD400();
  if (FAtividadeCPRB.Pedido()) ScriptAtividadeCPRB(wDe(FAtividadeCPRB, "atividade da CPRB"),
                                                   wPara(FAtividadeCPRB, "atividade da CPRB"));
  if (FDadosES)
    FDadosES->AddScriptUpdate(FScriptUpdate, "(BDCODEMP = " + std::to_string(FEmpresa) + ") AND " +
                                                 GetWhereChaveBetween("", "BDCHAVE", true) +
                                                 RestricaoLancamento("BDCHAVE", tcaNenhum, false));
}

void TTrocaGlobalSaidaMGR::ScriptEquipamentoSAT() {
  const std::string wDe =
      Trim(FEquipamentoSATPar.De).empty() ? std::string() : NumeroExigido(FEquipamentoSATPar.De, "equipamento SAT");
  const std::string wPara = Trim(FEquipamentoSATPar.Para).empty()
                                ? std::string("NULL")
                                : ValorSaida(NumeroExigido(FEquipamentoSATPar.Para, "equipamento SAT"));
  // A para equipment must be one of the company's.
  if (wPara != "NULL") {
    const auto r = Conexao().ConsultaSQL("select count(*) from OKA_BASE_TEQUIPASAT where BDCODEMP = " +
                                         std::to_string(FEmpresa) + " and BDCODEQUIPSAT = " + wPara);
    if (r.empty() || r[0][0].AsInt64Def() == 0)
      throw Exception("Troca global recusada: equipamento SAT " + wPara + " não cadastrado para a empresa.");
  }
  FScriptUpdate.push_back("UPDATE " + GetTabelaMovimento() + " MOV SET MOV.BDCODEQUIPSAT = " + wPara + " WHERE " +
                          GetCondCampoInt("MOV.BDCODEQUIPSAT", wDe) + " AND " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND MOV.BDMODELO = 59");
}

void TTrocaGlobalSaidaMGR::ScriptF500(const char* prColuna, const std::string& prDe, const std::string& prPara) {
  FScriptUpdate.push_back("UPDATE OKA_EMP_TF500SAI SET " + std::string(prColuna) + " = " + prPara + " WHERE " +
                          GetCondCampoInt(prColuna, prDe) + " AND (BDCODEMP = " +
                          std::to_string(FEmpresa) + ") AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
                          RestricaoLancamento("BDCHAVE", tcaNenhum, false));
}

void TTrocaGlobalSaidaMGR::ScriptD400(const char* prColuna, const std::string& prDe, const std::string& prPara) {
  FScriptUpdate.push_back("UPDATE OKA_EMP_TD400SAI SET " + std::string(prColuna) + " = " + prPara + " WHERE " +
                          GetCondCampoInt(prColuna, prDe) + " AND bdCODEMP = " +
                          std::to_string(FEmpresa) + " AND " + GetWhereChaveBetween("", "bdCHAVE", true) +
                          "bdCHAVE IN (SELECT MOV.bdCHAVE FROM " + GetTabelaMovimento() +
                          " MOV WHERE MOV.bdMODELO IN (13,14,15,16) AND " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + ")");
}

void TTrocaGlobalSaidaMGR::ScriptContaD400() {
  if (Trim(FContaD400.Para).empty()) throw Exception("Troca global recusada: informe a conta que substitui a atual.");
  const std::string wPara = NumeroExigido(FContaD400.Para, "conta");
  const int wPlano = PlanoContasEmpresa();
  if (wPlano <= 0)
    throw Exception("Troca global recusada: a empresa não tem plano de contas no período; informe-o no cadastro da empresa.");
  const std::string wDe = Trim(FContaD400.De).empty() ? std::string() : NumeroExigido(FContaD400.De, "conta");
  FScriptUpdate.push_back("UPDATE OKA_EMP_TD400SAI SET bdCODCTA = " + wPara + ", bdCODPLAPADRAO = " +
                          std::to_string(wPlano) + ", bdCODTPLA = " + wPara + " WHERE " +
                          GetCondCampoInt("bdCODCTA", wDe) + " AND bdCODEMP = " + std::to_string(FEmpresa) + " AND " +
                          GetWhereChaveBetween("", "bdCHAVE", true) + "bdCHAVE IN (SELECT MOV.bdCHAVE FROM " +
                          GetTabelaMovimento() + " MOV WHERE MOV.bdMODELO IN (13,14,15,16) AND " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + ")");
}

void TTrocaGlobalSaidaMGR::ScriptAtividadeCPRB(const std::string& prDe, const std::string& prPara) {
  const bool wDeVazio = prDe.empty() || prDe == "0";
  // The items of the transport and communication models, with their activity row when they have
  // one; only an empty de reaches the items without a row, which get one.
  std::string w =
      "MERGE INTO OKA_EMP_TMOVSAIITENSCTR PARA USING (SELECT MOV.BDCODEMP, MOV.BDCHAVE, ITENS.BDORDEM, "
      "CTR.BDORDENATVPREV FROM " + GetTabelaMovimento() + " MOV JOIN OKA_EMP_TMOVSAIITENS ITENS ON (ITENS.BDCODEMP = "
      "MOV.BDCODEMP AND ITENS.BDCHAVE = MOV.BDCHAVE) LEFT JOIN OKA_EMP_TMOVSAIITENSCTR CTR ON (CTR.BDCODEMP = "
      "ITENS.BDCODEMP AND CTR.BDCHAVE = ITENS.BDCHAVE AND CTR.BDORDEM = ITENS.BDORDEM) WHERE MOV.BDMODELO IN (7, 8, 9, "
      "10, 11, 13, 14, 15, 16, 26, 27, 57, 63, 67, 800) AND " +
      GetCondCampoInt("CTR.BDORDENATVPREV", wDeVazio ? std::string() : prDe) + " AND " +
      GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) +
      ") DE ON (PARA.BDCODEMP = DE.BDCODEMP AND PARA.BDCHAVE = DE.BDCHAVE AND PARA.BDORDEM = DE.BDORDEM) "
      "WHEN MATCHED THEN UPDATE SET PARA.BDORDENATVPREV = " + prPara;
  if (wDeVazio && prPara != "NULL")
    w += " WHEN NOT MATCHED THEN INSERT (BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV) VALUES (DE.BDCODEMP, DE.BDCHAVE, "
         "DE.BDORDEM, " + prPara + ")";
  FScriptUpdate.push_back(w);
}

// ---- import batch

void TTrocaGlobalSaidaMGR::AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  TTrocaGlobalLancamentoEntSaiMGR::AplicaTrocaDao(prMovimento, prItens);
  if (!FEquipamentoSATPar.Pedido() || InteiroCampoSaida(prMovimento, "BDMODELO") != 59) return;
  const std::string wDe = CodigoTroca(FEquipamentoSATPar.De);
  const int wAtual = InteiroCampoSaida(prMovimento, "BDCODEQUIPSAT");
  if (std::to_string(wAtual) != (wDe.empty() ? std::string("0") : wDe)) return;
  const std::string wPara = ValorSaida(FEquipamentoSATPar.Para);
  TField* f = prMovimento.FindField("BDCODEQUIPSAT");
  if (!f) return;
  if (wPara == "NULL") {
    f->Clear();
    return;
  }
  f->SetAsInteger(std::stoi(wPara));
  // The serial number of the equipment goes with it where the batch carries it.
  if (TField* s = prMovimento.FindField("BDNRSERIE")) {
    const auto r = Conexao().ConsultaSQL("select BDNRSERIE from OKA_BASE_TEQUIPASAT where BDCODEMP = " +
                                         std::to_string(FEmpresa) + " and BDCODEQUIPSAT = " + wPara);
    if (!r.empty()) s->SetAsString(Trim(r[0][0].AsStringDef()));
  }
}

// ---- import session

bool TTrocaGlobalSaidaMGR::ExecuteSessaoImportacao(int prSessao) {
  FScriptUpdate.clear();
  FMensagem.clear();
  FQtdSelecionados = 0;
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");
  if (prSessao <= 0) {
    FMensagem = "Troca global recusada: informe a sessão da importação das saídas.";
    return false;
  }
  bool wOutra = false;
  for (const TParTroca* p :
       {&FCFOP, &FSituacao, &FParticipante, &FPagamento, &FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS,
        &FReceitaCSLL, &FReceitaINSS, &FNatRendPIS, &FNatRendCOFINS, &FNatRendCSLL, &FNatRendIRRF, &FImovelPR,
        &FContaBancariaPR, &FEspecie, &FSerie, &FSubSerie, &FCSTPIS, &FCSTCOFINS, &FProduto, &FSCP, &FMoeda,
        &FIndicadorObra, &FCNO, &FTipoServicoINSS, &FIncidenciaCPRB, &FEmpreendimento, &FObservacao, &FModeloPar,
        &FEmitente, &FConsuFinal, &FOpInterna, &FFreteNFe, &FFreteCTe, &FContaD100, &FContaProduto, &FNaturezaFrete,
        &FCSTPISD100, &FCSTCOFINSD100, &FCSTICMSItem, &FCSTICMSProduto, &FCSTIPIProduto, &FMovFisico,
        &FBeneficioFiscal})
    wOutra = wOutra || p->Pedido();
  if (wOutra || FLancamentoPRDe != FLancamentoPRPara || FTipoMovPRDe != FTipoMovPRPara) {
    FMensagem = "Troca global recusada: nas saídas da sessão da importação só o equipamento SAT é trocado.";
    return false;
  }
  if (!FEquipamentoSATPar.Pedido()) {
    FMensagem = "Nenhuma troca pedida.";
    return false;
  }
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wDe = Trim(FEquipamentoSATPar.De).empty() ? std::string()
                                                              : NumeroExigido(FEquipamentoSATPar.De, "equipamento SAT");
  const std::string wPara = Trim(FEquipamentoSATPar.Para).empty()
                                ? std::string("NULL")
                                : ValorSaida(NumeroExigido(FEquipamentoSATPar.Para, "equipamento SAT"));
  if (wPara != "NULL" && c.ConsultaSQL("select 1 from OKA_BASE_TEQUIPASAT where BDCODEMP = " + e +
                                       " and BDCODEQUIPSAT = " + wPara).empty()) {
    FMensagem = "Troca global recusada: equipamento SAT " + wPara + " não cadastrado na empresa.";
    return false;
  }
  // The session's coupons of the company and period, under the equipment filter.
  std::string wFiltro = "BDSESSAO = " + std::to_string(prSessao) + " AND BDCODEMP = " + e + " AND BDMODELO = 59";
  TTextoSQL d;
  if (!FDataIni.IsEmpty()) {
    d.Data(FDataIni);
    wFiltro += " AND BDDATAEMISSAO >= " + d.Texto();
  }
  if (!FDataFim.IsEmpty()) {
    TTextoSQL f;
    f.Data(FDataFim);
    wFiltro += " AND BDDATAEMISSAO <= " + f.Texto();
  }
  if (const std::string q = CodigoTroca(FEquipamentoSAT); !q.empty()) wFiltro += " AND BDCODEQUIPSAT = " + q;
  FScriptUpdate.push_back("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODEQUIPSAT = " + wPara + " WHERE " +
                          GetCondCampoInt("BDCODEQUIPSAT", wDe) + " AND " + wFiltro);
  return ConcluiSessao("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP where " + wFiltro);
}

// ---- the tax totals

std::string TTrocaGlobalSaidaMGR::GetSQLNotasPgto(int prNatureza, int prCondPgtoDe) {
  const std::string wFiltro = GetCondicoesSQLCabecalho(tcaNenhum, "", false);
  std::string w =
      "select mov.bdcodemp, mov.BDCONDPGTO, itens.bdcodnat, nat.bdclassificacao, 0 as bdvlrissser, "
      "SUM(itens.bdvlricms) as bdvlricms, SUM(coalesce(itens.bdvlripi, 0)) as bdvlripi, "
      "SUM(coalesce(itens.bdvlrpis, 0)) as bdvlrpis, SUM(coalesce(itens.bdvlrcofins, 0)) as bdvlrcofins, "
      "SUM(coalesce(itens.bdvlrst, 0)) as bdvlrst, 0 as BDVLRDIFALIQ, "
      "coalesce(c100.BDVLR_FCP_UF_DEST, d100.BDVLR_FCP_UF_DEST) as BDVLR_FCP_UF_DEST, "
      "coalesce(c100.BDVLRICMS_UF_DEST, d100.BDVLRICMS_UF_DEST) as BDVLRICMS_UF_DEST, "
      "coalesce(c100.BDVLRICMS_UF_REM, d100.BDVLRICMS_UF_REM) as BDVLRICMS_UF_REM "
      "from (select BDCODEMP, BDCHAVE, BDCONDPGTO from OKA_EMP_TMOVSAI where " +
      (prNatureza == 0 ? "(BDCONDPGTO = " + std::to_string(prCondPgtoDe) + ") and " : std::string()) + wFiltro +
      ") mov join OKA_EMP_TMOVSAIITENS itens on (itens.bdcodemp = mov.bdcodemp and itens.bdchave = mov.bdchave) "
      "join OKA_BASE_TNATOP nat on (itens.bdcodnat = nat.bdcodnat) "
      "left join OKA_EMP_TC100SAI c100 on (c100.bdcodemp = mov.bdcodemp and c100.bdchave = mov.bdchave) "
      "left join OKA_EMP_TD100SAI d100 on (d100.bdcodemp = mov.bdcodemp and d100.bdchave = mov.bdchave)";
  if (prNatureza > 0) w += " where itens.bdcodnat = " + std::to_string(prNatureza);
  w += " group by mov.bdcodemp, mov.BDCONDPGTO, itens.bdcodnat, nat.bdclassificacao, 12, 13, 14";
  return w;
}

}  // namespace escrita
