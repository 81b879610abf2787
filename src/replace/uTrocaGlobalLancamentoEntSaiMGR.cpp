// The global replace of goods entries: model, issuer, final consumer, internal operation, freight
// indicators of the NF-e and CT-e complements and CST ICMS, with their status history.

#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"

#include <algorithm>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalBasesSN.h"

namespace escrita {

namespace uTrocaGlobalLancamentoEntSaiMGR_ {

// The models of the transport-document complement (D100).
constexpr const char* cModelosD100 = "7, 8, 9, 10, 11, 57, 67, 800";
// The models of the communication-document complement (D500).
constexpr const char* cModelosD500 = "21, 22";

// The digits of a code typed, as a number's text; empty for none.
std::string DigitosMercadoria(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  if (d.empty()) return {};
  return std::to_string(std::stoll(d.substr(0, 18)));
}

}  // namespace uTrocaGlobalLancamentoEntSaiMGR_

using namespace uTrocaGlobalLancamentoEntSaiMGR_;

TTrocaGlobalLancamentoEntSaiMGR* TTrocaGlobalLancamentoEntSaiMGR::CreateMgr(TComponent* prOwner,
                                                                           TTipoLancamentoYKTroca prTipo) {
  auto* w = CriaDAO<TTrocaGlobalLancamentoEntSaiMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(prTipo);
  return w;
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaMovimentoC100() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TC100ENT";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TC100SAI";
  return {};
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaMovimentoD500() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TD500ENT";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TD500SAI";
  return {};
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaMovimentoC500() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TC500ENT";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TC500SAI";
  return {};
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaMovimentoC300350() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TC300350ENT";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TC300350SAI";
  return {};
}

std::string TTrocaGlobalLancamentoEntSaiMGR::CampoCodNaturezaBC() const {
  return FTipoLancamento == tltEntrada ? "BDCODNATBC" : "BDCODNATREC";
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaMovimentoD100() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TD100ENT";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TD100SAI";
  return {};
}

// ---- filter

std::string TTrocaGlobalLancamentoEntSaiMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo,
                                                                     const std::string& prAlias,
                                                                     bool prIgnoraProdutos) {
  std::string w = TTrocaGlobalLancamentoEntSaiSerMGR::GetCondicoesSQLCabecalho(prTipoCampo, prAlias, prIgnoraProdutos);
  if (Trim(FMODELO).empty()) return w;
  // Every statement built after the model replacement filters on the replaced model; the model
  // replacement itself on the filter's.
  std::string wValor = DigitosMercadoria(FMODELO);
  if (FTrocouModelo && prTipoCampo != tcaModelo && ModeloDoisDigitos(FMODELO) == ModeloDoisDigitos(FModeloPar.De) &&
      FModeloPar.Pedido())
    wValor = DigitosMercadoria(FModeloPar.Para);
  if (wValor.empty()) wValor = "0";
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  w = GetCondicaoAnd(w, p + "BDMODELO = " + wValor);
  if (!FTrocouModelo) FTrocouModelo = prTipoCampo == tcaModelo;
  return w;
}

bool TTrocaGlobalLancamentoEntSaiMGR::TrocaModeloValida() const {
  return ModeloNaMesmaFamilia(FModeloPar.De, FModeloPar.Para);
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetIndNatANT(const std::string& prCodigo) {
  const std::string c = Trim(prCodigo);
  if (c == "5") return "1";
  if (c == "6") return "2";
  if (c == "7") return "3";
  if (c == "8") return "4";
  return "null";
}

int TTrocaGlobalLancamentoEntSaiMGR::CodigoCSTICMS(const std::string& prNumero) {
  return CodigoCSTTabela("OKA_BASE_TTABCSTICMS", "BDCODCSTICMS", "BDCSTICMS", "CST do ICMS", prNumero);
}

int TTrocaGlobalLancamentoEntSaiMGR::CodigoCSTTabela(const char* prTabela, const char* prCodigo, const char* prCST,
                                                    const char* prNome, const std::string& prNumero) {
  const std::string n = NumeroExigido(prNumero, prNome);
  const auto r = Conexao().ConsultaSQL(std::string("select first 1 ") + prCodigo + " from " + prTabela + " where cast(" +
                                       prCST + " as integer) = " + n + " order by " + prCodigo);
  if (r.empty() || r[0][0].IsNull()) throw Exception(std::string(prNome) + " " + Trim(prNumero) + " não cadastrado.");
  return static_cast<int>(r[0][0].AsInt64Def());
}

bool TTrocaGlobalLancamentoEntSaiMGR::GetTemCodConfSpedICMS() {
  const auto r = Conexao().ConsultaSQL("select coalesce(BDCODCONFICMSSPED, 0) from TEMPRESAS where BDCODEMP = " +
                                       std::to_string(FEmpresa));
  if (!r.empty() && r[0][0].AsInt64Def() > 0) return true;
  if (!FLancouInconsistenciaCodConfSpedICMS) {
    FLancouInconsistenciaCodConfSpedICMS = true;
    SetInconsistencias("Configuração do Sped fiscal ou data de obrigatoriedade do Sped contribuição não informado no "
                       "cadastro da empresa!",
                       " A troca inclui os registros complementares dos lançamentos, que dependem dessa configuração; "
                       "nada foi trocado.");
  }
  return false;
}

// ---- preparation

void TTrocaGlobalLancamentoEntSaiMGR::BeforeExecute() {
  TTrocaGlobalLancamentoEntSaiSerMGR::BeforeExecute();
  FTrocouModelo = false;
  FLancouInconsistenciaCodConfSpedICMS = false;
  FBasesSNListadas = false;
}

// ---- statements

void TTrocaGlobalLancamentoEntSaiMGR::ScriptModelo() {
  const std::string wDe = NumeroExigido(FModeloPar.De, "modelo");
  const std::string wPara = NumeroExigido(FModeloPar.Para, "modelo");
  if (!TrocaModeloValida() && !GetHugeFileForTpIntegracao())
    AddStatus(GetCondCampoInt("MOV.BDMODELO", wDe) + " AND " + GetCondicoesSQLCabecalho(tcaModelo, "MOV", false), 7,
              ModeloDoisDigitos(FModeloPar.De), ModeloDoisDigitos(FModeloPar.Para));
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDMODELO = " + wPara + " where " +
                          GetCondCampoInt("MOV.BDMODELO", wDe) + " AND " +
                          GetCondicoesSQLCabecalho(tcaModelo, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptIndice(const char* prColuna, const TParTroca& prPar, bool prNuloComoVazio) {
  const std::string c = std::string("MOV.") + prColuna;
  const std::string wPara = NumeroExigido(prPar.Para, prColuna);
  std::string wCond;
  if (Trim(prPar.De).empty()) {
    if (!prNuloComoVazio) throw Exception(std::string("Troca global recusada: informe o valor a trocar de ") + prColuna + ".");
    wCond = "(" + c + " = -1 or " + c + " is null)";
  } else {
    wCond = "(" + c + " = " + NumeroExigido(prPar.De, prColuna) + ")";
  }
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set " + c + " = " + wPara + " where " + wCond +
                          " and " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptOpInterna() {
  auto wLiteral = [](const std::string& prTexto) {
    return AnsiUpperCase(Trim(prTexto)) == "TRUE" ? std::string("'TRUE'") : std::string("'FALSE'");
  };
  if (wLiteral(FOpInterna.De) == wLiteral(FOpInterna.Para)) return;
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDOPINTERNA = " + wLiteral(FOpInterna.Para) +
                          " where COALESCE(MOV.BDOPINTERNA, 'FALSE') = " + wLiteral(FOpInterna.De) + " and " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
}

std::string TTrocaGlobalLancamentoEntSaiMGR::ScriptConta(const std::string& prTabela, const std::string& prAlias,
                                                        const TParTroca& prPar, const std::string& prRestricao) {
  if (Trim(prPar.Para).empty()) throw Exception("Troca global recusada: informe a conta que substitui a atual.");
  const std::string wPara = NumeroExigido(prPar.Para, "conta");
  const int wPlano = PlanoContasEmpresa();
  if (wPlano <= 0)
    throw Exception("Troca global recusada: a empresa não tem plano de contas no período; informe-o no cadastro da empresa.");
  const std::string p = std::to_string(wPlano);
  const std::string c = prAlias + ".";
  const std::string wDe = Trim(prPar.De).empty()
                              ? "(" + GetCondCampoInt(c + "BDCODTPLA", std::string()) + " and " + c + "BDCODPLAPADRAO is null)"
                              : "(" + GetCondCampoInt(c + "BDCODTPLA", NumeroExigido(prPar.De, "conta")) + " and " + c +
                                    "BDCODPLAPADRAO = " + p + ")";
  const std::string wSet = "update " + prTabela + " " + prAlias + " set " + c + "BDCODTPLA = " + wPara + ", " + c +
                           "BDCODPLAPADRAO = " + p + " where " + wDe + " and ";
  if (!prRestricao.empty()) return wSet + prRestricao;
  return wSet + c + "BDCODEMP = " + std::to_string(FEmpresa) + " and " + GetWhereChaveBetween(prAlias, "BDCHAVE", true) +
         RestricaoLancamento(c + "BDCHAVE", tcaNenhum, false);
}

// ---- import session

bool TTrocaGlobalLancamentoEntSaiMGR::PedeTrocaForaDaSessao() const {
  return AlgumPedido({&FModeloPar, &FEmitente, &FConsuFinal, &FOpInterna, &FFreteNFe, &FFreteCTe, &FNaturezaFrete,
                      &FCSTICMSItem, &FCSTICMSProduto, &FCSTIPIProduto, &FMovFisico, &FBeneficioFiscal,
                      &FContaProduto});
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptComplementosSessao(int prSessao) {
  const std::string D100 = TabelaSessao(GetTabelaMovimentoD100()), D500 = TabelaSessao(GetTabelaMovimentoD500()),
                    C500 = TabelaSessao(GetTabelaMovimentoC500());
  auto wComplemento = [&](const std::string& prTabela, const std::string& prColuna, const std::string& prPara,
                          const std::string& prDe) {
    FScriptUpdate.push_back("update " + prTabela + " CPL set CPL." + prColuna + " = " + prPara + " where " +
                            GetCondCampoInt("CPL." + prColuna, prDe) + " and " + RestricaoSessao(prSessao, "CPL"));
  };
  for (const bool wPIS : {true, false}) {
    const TParTroca& wPar = wPIS ? FCSTPISD100 : FCSTCOFINSD100;
    if (!wPar.Pedido()) continue;
    const std::string wPara = Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(wPIS, wPar.Para));
    const std::string wDe = Trim(wPar.De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar.De));
    for (const std::string& t : {D100, D500}) wComplemento(t, wPIS ? "BDCODCSTPIS" : "BDCODCSTCOF", wPara, wDe);
  }
  if (FNaturezaBCNotas.Pedido()) {
    const std::string wDe = Trim(FNaturezaBCNotas.De).empty()
                                ? std::string()
                                : NumeroExigido(FNaturezaBCNotas.De, "natureza da base de crédito");
    const std::string wPara = Trim(FNaturezaBCNotas.Para).empty()
                                  ? std::string(" NULL ")
                                  : NumeroExigido(FNaturezaBCNotas.Para, "natureza da base de crédito");
    wComplemento(D100, CampoCodNaturezaBC(), wPara, wDe);
    if (FTipoLancamento == tltEntrada)
      for (const std::string& t : {D500, C500}) wComplemento(t, "BDCODNATBC", wPara, wDe);
  }
  if (FContaD100.Pedido())
    for (const std::string& t : {D100, D500, C500})
      FScriptUpdate.push_back(ScriptConta(t, "CPL", FContaD100, RestricaoSessao(prSessao, "CPL")));
}

void TTrocaGlobalLancamentoEntSaiMGR::IncluiRegistroC100_D100(const std::string& prTabela, const char* prModelos,
                                                             int prLinhasDeProduto) {
  if (!GetTemCodConfSpedICMS()) return;
  std::string w = "insert into " + prTabela + " (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from " +
                  GetTabelaMovimento() + " mov where (mov.BDMODELO in (" + prModelos + ")) and " +
                  GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " and not exists (select 1 from " + prTabela +
                  " ret where ret.BDCODEMP = mov.BDCODEMP and ret.BDCHAVE = mov.BDCHAVE)";
  // Outgoing transport documents get the complement of their account and freight only when they
  // carry product lines, that of the CST of the notes only when they do not.
  if (prLinhasDeProduto != 0 && FTipoLancamento == tltSaida)
    w += std::string(prLinhasDeProduto > 0 ? " and exists" : " and not exists") + " (select 1 from " +
         GetTabelaMovimentoProd() + " pro where pro.BDCODEMP = mov.BDCODEMP and pro.BDCHAVE = mov.BDCHAVE)";
  if (std::find(FScriptUpdate.begin(), FScriptUpdate.end(), w) == FScriptUpdate.end()) FScriptUpdate.push_back(w);
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetSQLC100_D100(const std::string& prTabela, const TParTroca& prPar) {
  if (Trim(prPar.Para).empty())
    throw Exception("Troca global recusada: informe o indicador de frete que substitui o atual.");
  const std::string wPara = NumeroExigido(prPar.Para, "indicador de frete");
  const std::string wDe = Trim(prPar.De).empty() ? std::string("0") : NumeroExigido(prPar.De, "indicador de frete");
  const std::string wData = "(select " + GetCampoData("aux") + " from " + GetTabelaMovimento() +
                            " aux where aux.BDCODEMP = MOV100.BDCODEMP and aux.BDCHAVE = MOV100.BDCHAVE)";
  auto wCaso = [&](const std::string& v, bool prDe) {
    return "(CASE WHEN " + wData + " <= '2012-06-30' THEN " + GetIndNatANT(v) + " ELSE " +
           (prDe && v == "0" ? std::string("null") : v) + " END)";
  };
  return "update " + prTabela + " MOV100 set MOV100.BDINDFRETE = " + wCaso(wPara, false) + " where ((MOV100.BDINDFRETE = " +
         wCaso(wDe, true) + ") or ((0 = " + wDe + ") and (MOV100.BDINDFRETE is null))) and (MOV100.BDCODEMP = " +
         std::to_string(FEmpresa) + ") and " + RestricaoLancamento("MOV100.BDCHAVE", tcaNenhum, false);
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptComplemento(const std::string& prTabela, const char* prColuna,
                                                        const std::string& prPara, const std::string& prDe) {
  const std::string c = std::string("CPL.") + prColuna;
  FScriptUpdate.push_back("update " + prTabela + " CPL set " + c + " = " + prPara + " where " +
                          GetCondCampoInt(c, prDe) + " and CPL.BDCODEMP = " + std::to_string(FEmpresa) + " and " +
                          GetWhereChaveBetween("CPL", "BDCHAVE", true) +
                          RestricaoLancamento("CPL.BDCHAVE", tcaNenhum, false));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptCSTICMSItem() {
  const std::string wDe = Trim(FCSTICMSItem.De).empty() ? std::string() : std::to_string(CodigoCSTICMS(FCSTICMSItem.De));
  const std::string wPara =
      Trim(FCSTICMSItem.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCSTICMS(FCSTICMSItem.Para));
  const std::string wNat = Trim(FCODNAT).empty() ? std::string() : " and (I.BDCODNAT = " + GetStrCFOP(tcaNenhum) + ")";
  FScriptUpdate.push_back("update " + GetTabelaItens() + " I set I.BDCODCSTICMS = " + wPara + " where " +
                          GetCondCampoInt("I.BDCODCSTICMS", wDe) + " and I.BDCODEMP = " + std::to_string(FEmpresa) +
                          wNat + " and " + GetWhereChaveBetween("I", "BDCHAVE", true) +
                          RestricaoLancamento("I.BDCHAVE", tcaNenhum, false));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptLinhasProduto(const std::string& prSet, const std::string& prCondicao) {
  const std::string wNat = GetCondicoesSQLCFOP("prod", false);
  FScriptUpdate.push_back("update " + GetTabelaMovimentoProd() + " prod set " + prSet + " where " + prCondicao +
                          " and prod.BDCODEMP = " + std::to_string(FEmpresa) + " and " +
                          GetWhereChaveBetween("prod", "BDCHAVE", true) +
                          RestricaoLancamento("prod.BDCHAVE", tcaNenhum, true) +
                          (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("prod"));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptCSTProduto(bool prIPI) {
  const TParTroca& wPar = prIPI ? FCSTIPIProduto : FCSTICMSProduto;
  auto wCodigo = [&](const std::string& prNumero) {
    return prIPI ? CodigoCSTTabela("OKA_BASE_TTABCSTIPI", "BDCODCSTIPI", "BDCSTIPI", "CST do IPI", prNumero)
                 : CodigoCSTICMS(prNumero);
  };
  const char* wColuna = prIPI ? "prod.BDCODCSTIPI" : "prod.BDCODCSTICMS";
  const bool wDeVazio = Trim(wPar.De).empty();
  const std::string wDe = wDeVazio ? std::string() : std::to_string(wCodigo(wPar.De));
  const bool wParaVazio = Trim(wPar.Para).empty();
  const std::string wPara = wParaVazio ? std::string(" NULL ") : std::to_string(wCodigo(wPar.Para));
  // From a code without the tax to one with it, the entries with such a line without the tax are
  // left pending.
  if (!wDeVazio && !wParaVazio && !GetHugeFileForTpIntegracao()) {
    const int d = std::stoi(DigitosMercadoria(wPar.De));
    const int p = std::stoi(DigitosMercadoria(wPar.Para));
    bool wPendente = false;
    if (!prIPI) {
      const int di = d % 100, pi = p % 100;
      wPendente = (di == 30 || di == 40 || di == 41 || di == 50 || di == 51 || di == 60 || di == 70 || di == 90) &&
                  (pi == 0 || pi == 10 || pi == 20);
    } else if (FTipoLancamento == tltEntrada) {
      wPendente = (d == 2 || d == 3 || d == 4 || d == 5 || d == 49) && (p == 0 || p == 1);
    } else {
      wPendente = (d == 52 || d == 53 || d == 54 || d == 55 || d == 99) && (p == 50 || p == 51);
    }
    if (wPendente)
      AddStatus(GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND MOV.BDCHAVE IN (SELECT DISTINCT prod.BDCHAVE FROM " +
                    GetTabelaMovimentoProd() + " prod WHERE prod.BDCODEMP = " + std::to_string(FEmpresa) + " AND " +
                    GetWhereChaveBetween("prod", "BDCHAVE", true) + GetCondCampoInt(wColuna, wDe) + " AND COALESCE(" +
                    (prIPI ? "prod.BDVLRIPI" : "prod.BDVLRICMS") + ", 0) = 0" + GetCondicaoProduto("prod") + ")",
                prIPI ? 23 : 24, std::string(), std::string());
  }
  ScriptLinhasProduto(std::string(wColuna).substr(5) + " = " + wPara, GetCondCampoInt(wColuna, wDe));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptMovimentoFisico() {
  auto wLiteral = [](const std::string& prTexto) {
    return AnsiUpperCase(Trim(prTexto)) == "SIM" ? std::string("'TRUE'") : std::string("'FALSE'");
  };
  if (wLiteral(FMovFisico.De) == wLiteral(FMovFisico.Para)) return;
  // Lines without the flag are not matched.
  ScriptLinhasProduto("BDMOVFISICO = " + wLiteral(FMovFisico.Para), "prod.BDMOVFISICO = " + wLiteral(FMovFisico.De));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptBeneficioFiscal() {
  const std::string wPara = Trim(FBeneficioFiscal.Para);
  const std::string wDe = Trim(FBeneficioFiscal.De);
  // The code of the benefit's registry row.
  const std::string wCodigo = wPara.empty() ? std::string("0") : NumeroExigido(wPara, "benefício fiscal");
  ScriptLinhasProduto("BDCBNEF = " + (wCodigo == "0" ? std::string("null") : wCodigo),
                      wDe.empty() ? std::string("prod.BDCBNEF is null")
                                  : "prod.BDCBNEF = " + NumeroExigido(wDe, "benefício fiscal"));
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptNaturezaBC() {
  const bool wDeVazio = Trim(FNaturezaBCNotas.De).empty();
  const std::string wDe = wDeVazio ? std::string() : NumeroExigido(FNaturezaBCNotas.De, "natureza da base de crédito");
  const std::string wPara = Trim(FNaturezaBCNotas.Para).empty()
                                ? std::string(" NULL ")
                                : NumeroExigido(FNaturezaBCNotas.Para, "natureza da base de crédito");
  // The transport documents' complement; the documents without one get it first.
  if (wDeVazio) IncluiRegistroC100_D100(GetTabelaMovimentoD100(), cModelosD100, 1);
  ScriptComplemento(GetTabelaMovimentoD100(), CampoCodNaturezaBC().c_str(), wPara, wDe);
  if (FTipoLancamento == tltSaida) {
    // The exits' product lines keep it as the nature of their revenue.
    ScriptLinhasProduto("BDCODNATREC = " + wPara, GetCondCampoInt("prod.BDCODNATREC", wDe));
    return;
  }
  if (wDeVazio) IncluiRegistroC100_D100(GetTabelaMovimentoD500(), cModelosD500, 1);
  ScriptComplemento(GetTabelaMovimentoD500(), "BDCODNATBC", wPara, wDe);
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptContaNotas() {
  const bool wDeVazio = Trim(FContaD100.De).empty();
  if (wDeVazio) IncluiRegistroC100_D100(GetTabelaMovimentoD500(), cModelosD500, 1);
  FScriptUpdate.push_back(ScriptConta(GetTabelaMovimentoD500(), "D500", FContaD100));
  if (wDeVazio) IncluiRegistroC100_D100(GetTabelaMovimentoC500(), "6, 28, 29", 0);
  FScriptUpdate.push_back(ScriptConta(GetTabelaMovimentoC500(), "C500", FContaD100));
  // The consumer notes (model 2) get their complement without asking for the SPED configuration.
  const std::string wC300 = GetTabelaMovimentoC300350();
  if (wDeVazio)
    FScriptUpdate.push_back("insert into " + wC300 + " (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from " +
                            GetTabelaMovimento() + " mov where (mov.BDMODELO = 2) and " +
                            GetWhereChaveBetween("mov", "BDCHAVE", true) + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) +
                            " and not exists (select 1 from " + wC300 +
                            " c where c.BDCODEMP = mov.BDCODEMP and c.BDCHAVE = mov.BDCHAVE)");
  FScriptUpdate.push_back(ScriptConta(wC300, "C300", FContaD100));
}

// ---- what derives from the nature

int TTrocaGlobalLancamentoEntSaiMGR::GetDifAliqEmpresa(int prReferencia) {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const auto r = c.ConsultaSQL("select first 1 coalesce(BDTIPODIF, 2) from OKA_BASE_TEMPPARINTEG where BDCODEMP = " + e +
                               " and BDREFEMP <= " + std::to_string(prReferencia) + " order by BDREFEMP desc");
  const int wMetodo = r.empty() || r[0][0].IsNull() ? 2 : static_cast<int>(r[0][0].AsInt64Def());
  if (wMetodo != 2) return wMetodo;
  // Method 2: the state's.
  const auto u = c.ConsultaSQL("select u.BDDIFALIQPOR from TEMPRESAS e join TUF u on (u.BDCODUF = e.BDCODUF) where "
                               "e.BDCODEMP = " + e);
  if (u.empty() || u[0][0].IsNull()) return -1;
  return static_cast<int>(u[0][0].AsInt64Def());
}

void TTrocaGlobalLancamentoEntSaiMGR::DeleteLancamentoAuxiliares(const std::string& prSufixo) {
  TTrocaGlobalLancamentoEntSaiSerMGR::DeleteLancamentoAuxiliares(prSufixo);
  const bool wAnt = prSufixo == "ANT";
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wPara = DigitosMercadoria(FCFOP.Para);
  // The new nature that generates the same data keeps the rows.
  const auto n = c.ConsultaSQL(std::string("select upper(coalesce(") + (wAnt ? "BDANTICMS" : "BDLANDIFALIQNAT") +
                               ", 'FALSE')) from OKA_BASE_TNATOP where BDCODNAT = " + (wPara.empty() ? "0" : wPara));
  if (!n.empty() && Trim(n[0][0].AsStringDef()) == "TRUE") return;
  std::string wTabela;
  const bool wEntrada = FTipoLancamento == tltEntrada;
  if (wAnt) {
    if (!wEntrada) return;
    const auto a = c.ConsultaSQL("select coalesce(BDANTECIPICMS, 0) from TEMPRESAS where BDCODEMP = " + e);
    wTabela = !a.empty() && a[0][0].AsInt64Def() != 0 ? "OKA_EMP_TMOVENTANTIMP" : "OKA_EMP_TMOVENTANTPR";
  } else {
    int a = 0, m = 0, d = 0;
    DecodeDate(FDataIni, a, m, d);
    const int wMetodo = GetDifAliqEmpresa(a * 100 + m);
    // Another method names no table: nothing is deleted.
    if (wMetodo == 0)
      wTabela = wEntrada ? "OKA_EMP_TMOVENTDIFPR" : "OKA_EMP_TMOVSAIDIFPR";
    else if (wMetodo == 1)
      wTabela = wEntrada ? "OKA_EMP_TMOVENTDIFALIQ" : "OKA_EMP_TMOVSAIDIFALIQ";
    else
      return;
  }
  const std::string wDe = DigitosMercadoria(FCFOP.De).empty() ? std::string("0") : DigitosMercadoria(FCFOP.De);
  const std::string wNat = GetCondicoesSQLCFOP("LAN", false);
  // The rows of the items of the de nature, entry by entry.
  FScriptUpdate.push_back(PorLancamentoDaNatureza(
      wDe, tcaNenhum,
      "delete from " + wTabela + " LAN where LAN.BDCODEMP = " + e + " and LAN.BDCHAVE = :k and exists (select 1 from " +
          GetTabelaItens() + " ITENS where ITENS.BDCODEMP = LAN.BDCODEMP and ITENS.BDCHAVE = LAN.BDCHAVE and "
          "ITENS.BDORDEM = LAN.BDORDEM and ITENS.BDCODNAT = " + wDe + ")" + (wNat.empty() ? std::string() : " and " + wNat)));
}

std::string TTrocaGlobalLancamentoEntSaiMGR::PorLancamentoDaNatureza(const std::string& prDe,
                                                                    TTipoCampoAlterandoTroca prTipoCampo,
                                                                    const std::string& prComando) {
  const std::string e = std::to_string(FEmpresa);
  return "execute block as declare k integer; begin for select AUX.BDCHAVE from " + GetTabelaMovimento() +
         " AUX where AUX.BDCODEMP = " + e + " and " + GetWhereChaveBetween("AUX", "BDCHAVE", true) +
         "exists (select 1 from " + GetTabelaItens() + " ITENS where ITENS.BDCODEMP = AUX.BDCODEMP and ITENS.BDCHAVE = "
         "AUX.BDCHAVE and ITENS.BDCODNAT = " + prDe + ") and " + GetCondicoesSQLCabecalho(prTipoCampo, "AUX", false) +
         " into :k do " + prComando + "; end";
}

std::string TTrocaGlobalLancamentoEntSaiMGR::GetTabelaSN() const {
  if (FTipoLancamento == tltEntrada) return "OKA_EMP_TMOVENTSN";
  if (FTipoLancamento == tltSaida) return "OKA_EMP_TMOVSAISN";
  return {};
}

void TTrocaGlobalLancamentoEntSaiMGR::DeleteSN(bool prATVM) {
  TTrocaGlobalLancamentoEntSaiSerMGR::DeleteSN(prATVM);
  const std::string wTabela = GetTabelaSN();
  if (wTabela.empty()) return;
  const std::string e = std::to_string(FEmpresa);
  const std::string wDe = DigitosMercadoria(FCFOP.De).empty() ? std::string("0") : DigitosMercadoria(FCFOP.De);
  const std::string wNat = GetCondicoesSQLCFOP("sn", true);
  // The items of the de nature, by the filter as it stands at the nature step, with the sum of their
  // bases (or their accounting value) and how many they had: what the rebuild writes after the
  // items' update.
  FBasesSNListadas = EmpresaSimplesNacional();
  // The bases of the item, read by its key (no sort of the joined rows).
  const std::string wDoItem =
      "sn.BDCODEMP = ITENS.BDCODEMP and sn.BDCHAVE = ITENS.BDCHAVE and sn.BDORDEM = ITENS.BDORDEM";
  if (FBasesSNListadas) FScriptUpdate.push_back("delete from TMP_OKA_EMP_TMOVTROCA_SN");
  if (FBasesSNListadas) FScriptUpdate.push_back(
      "insert into TMP_OKA_EMP_TMOVTROCA_SN (BDCODEMP, BDCHAVE, BDORDEM, BDVLRBASE, BDQTDBASES) select ITENS.BDCODEMP, "
      "ITENS.BDCHAVE, ITENS.BDORDEM, coalesce((select sum(sn.BDVLRBASE) from " + wTabela + " sn where " + wDoItem +
      "), ITENS.BDVLRCONTAB), (select count(*) from " + wTabela + " sn where " + wDoItem + ") from " +
      GetTabelaMovimento() + " AUX join " + GetTabelaItens() + " ITENS on (ITENS.BDCODEMP = AUX.BDCODEMP and "
      "ITENS.BDCHAVE = AUX.BDCHAVE) where AUX.BDCODEMP = " + e + " and " +
      GetWhereChaveBetween("AUX", "BDCHAVE", true) + "ITENS.BDCODNAT = " + wDe + " and " +
      GetCondicoesSQLCabecalho(tcaCFOP, "AUX", false));
  // The bases of the entries with an item of the de nature, entry by entry.
  FScriptUpdate.push_back(PorLancamentoDaNatureza(wDe, tcaNenhum,
                                                  "delete from " + wTabela + " sn where sn.BDCODEMP = " + e +
                                                      " and sn.BDCHAVE = :k" +
                                                      (wNat.empty() ? std::string() : " and " + wNat)));
}

void TTrocaGlobalLancamentoEntSaiMGR::MontaScriptSN(bool prATVM) {
  TTrocaGlobalLancamentoEntSaiSerMGR::MontaScriptSN(prATVM);
  const std::string wTabela = GetTabelaSN();
  if (wTabela.empty()) return;
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wPara = DigitosMercadoria(FCFOP.Para);
  // The items are those the nature step listed (none without it).
  if (wPara.empty() || !FBasesSNListadas) return;
  // A nature that stays out of the Simples Nacional gets no base (the deleted ones stay deleted).
  const auto n = c.ConsultaSQL("select upper(coalesce(BDNAOLEVARSN, 'FALSE')) from OKA_BASE_TNATOP where BDCODNAT = " +
                               wPara);
  if (!n.empty() && Trim(n[0][0].AsStringDef()) == "TRUE") return;
  const TConfiguracaoSNNatureza wConf = ConfiguracaoSNNatureza(c, FEmpresa, GetReferenciaTroca(), wPara);
  if (!wConf.Erro.empty()) {
    SetInconsistencias(wConf.Erro, std::string());
    return;
  }
  // Each item listed at the nature step (the filter as it stood before it) gets one row of the
  // configuration; the entries with an item that had several bases are left pending, once each.
  using C = TConfiguracaoSNNatureza;
  if (!GetHugeFileForTpIntegracao())
    AddStatus("MOV.BDCODEMP = " + e + " AND exists (select 1 from TMP_OKA_EMP_TMOVTROCA_SN t where t.BDCODEMP = "
              "MOV.BDCODEMP and t.BDCHAVE = MOV.BDCHAVE and t.BDQTDBASES > 1)",
              5, Trim(FCFOP.De), Trim(FCFOP.Para));
  const std::vector<std::pair<const char*, std::string>> wColunas = {
      {"BDCODBASESN", wConf.Inteiro(C::cBase, "0")},          {"BDVLRBASE", "s.BDVLRBASE"},
      {"BDCODNAT", wPara},                                    {"BDCODATIVSIMPNAC", wConf.Inteiro(C::cAtividade, "null")},
      {"BDCODCONFSN", wConf.Inteiro(C::cConfiguracao, "0")}, {"BDCODPLANOCONFSN", wConf.Inteiro(C::cPlano, "1")},
      {"BDCODTIPOIMPPIS", wConf.Inteiro(C::cPIS, "0")},       {"BDCODTIPOIMPCOFINS", wConf.Inteiro(C::cCOFINS, "0")},
      {"BDCODTIPOIMPCSLL", wConf.Inteiro(C::cCSLL, "0")},     {"BDCODTIPOIMPICMS", wConf.Inteiro(C::cICMS, "0")},
      {"BDCODTIPOIMPINSSCPP", wConf.Inteiro(C::cINSSCPP, "0")}, {"BDCODTIPOIMPIRPJ", wConf.Inteiro(C::cIRPJ, "0")},
      {"BDCODTIPOIMPIPI", wConf.Inteiro(C::cIPI, "0")},       {"BDCODTIPOIMPISS", wConf.Inteiro(C::cISS, "0")}};
  std::string wSet, wNomes, wValores;
  for (const auto& [n, v] : wColunas) {
    wSet += std::string(wSet.empty() ? "" : ", ") + "d." + n + " = " + v;
    wNomes += std::string(", ") + n;
    wValores += ", " + v;
  }
  // One row (key 1) per listed item; a base not above 0 is written as 0.
  FScriptUpdate.push_back("merge into " + wTabela + " d using (select t.BDCODEMP, t.BDCHAVE, t.BDORDEM, iif(t.BDVLRBASE "
                          "> 0, t.BDVLRBASE, 0) BDVLRBASE from TMP_OKA_EMP_TMOVTROCA_SN t) s on (d.BDCODEMP = s.BDCODEMP "
                          "and d.BDCHAVE = s.BDCHAVE and d.BDORDEM = s.BDORDEM and d.BDCHAVESN = 1) when matched then "
                          "update set " + wSet + " when not matched then insert (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN" +
                          wNomes + ") values (s.BDCODEMP, s.BDCHAVE, s.BDORDEM, 1" + wValores + ")");
}

namespace uTrocaGlobalLancamentoEntSaiMGR_ {

// The quadro 48 export code of a nature (0: none, or not one of the quadro's codes).
int CodigoQ48(TConexaoBanco& prConexao, const std::string& prNatureza) {
  if (prNatureza.empty()) return 0;
  const auto r = prConexao.ConsultaSQL("select q.BDCODEXP from OKA_BASE_TNATOP n join OKA_BASE_TTABATIVQ48 q on "
                                       "(q.BDCODATIVQ48 = n.BDCODATIVQ48) where n.BDCODNAT = " + prNatureza);
  if (r.empty() || r[0][0].IsNull()) return 0;
  const std::string d = SoNumeros(Trim(r[0][0].AsStringDef()));
  if (d.empty() || d.size() > 6) return 0;
  const int c = std::stoi(d);
  return (c >= 501 && c <= 506) || c == 901 ? c : 0;
}

}  // namespace uTrocaGlobalLancamentoEntSaiMGR_

void TTrocaGlobalLancamentoEntSaiMGR::SetDadosAuxiliaresEstaduais() {
  TTrocaGlobalLancamentoEntSaiSerMGR::SetDadosAuxiliaresEstaduais();
  if (FTipoLancamento != tltSaida || Trim(GetUFEmpresa()) != "SC") return;
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wDe = DigitosMercadoria(FCFOP.De).empty() ? std::string("0") : DigitosMercadoria(FCFOP.De);
  const std::string wPara = DigitosMercadoria(FCFOP.Para);
  const int wCodDe = CodigoQ48(c, wDe == "0" ? std::string() : wDe);
  const int wCodPara = CodigoQ48(c, wPara);
  const std::string wItem = " where I.BDCODNAT = " + wDe + " AND (I.BDCODEMP = " + e + ") AND " +
                            GetWhereChaveBetween("I", "BDCHAVE", true) + RestricaoLancamento("I.BDCHAVE", tcaCFOP, true);
  const std::string wDoItem = "exists (select 1 from OKA_EMP_TMOVSAIITENS I" + wItem +
                              " and I.BDCODEMP = Q.BDCODEMP and I.BDCHAVE = Q.BDCHAVE and I.BDORDEM = Q.BDORDEM)";
  if (wCodPara > 0) {
    // Code 501 takes the participant's city, any other the company's.
    const std::string wCidade =
        wCodPara == 501 ? "(select t.BDCODCID from OKA_EMP_TMOVSAI m join VW_TTERCEIRO t on (t.BDCODTER = m.BDCODTER) "
                          "where m.BDCODEMP = I.BDCODEMP and m.BDCHAVE = I.BDCHAVE)"
                        : "(select x.BDCODCID from TEMPRESAS x where x.BDCODEMP = I.BDCODEMP)";
    FScriptUpdate.push_back("INSERT INTO OKA_EMP_TMOVSAIQ48 (BDCODEMP, BDCHAVE, BDORDEM, BDCODCID, BDVLRSAIDA, "
                            "BDVLRTOTALLIQUIDO) select I.BDCODEMP, I.BDCHAVE, I.BDORDEM, " + wCidade +
                            ", I.BDVLRCONTAB, I.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS I" + wItem +
                            " and not exists (select 1 from OKA_EMP_TMOVSAIQ48 Q where Q.BDCODEMP = I.BDCODEMP and "
                            "Q.BDCHAVE = I.BDCHAVE and Q.BDORDEM = I.BDORDEM)");
  }
  if (wCodDe > 0 && wCodPara > 0) {
    const bool wDe5415 = wDe.substr(0, 4) == "5415";
    const bool wPara5415 = wPara.substr(0, 4) == "5415";
    if ((wDe5415 && !wPara5415 && wCodPara != 506) || (wCodDe == 506 && wCodPara != 506))
      FScriptUpdate.push_back(std::string("UPDATE OKA_EMP_TMOVSAIQ48 Q SET BDVLRESTORNOS = 0, BDVLRREMESSA = 0, "
                                          "BDVLRRETORNO = 0, BDVLRANULACOES = 0, BDVLRCANCELAMENTOS = 0, "
                                          "BDVLRREGDUPLICI = 0, BDVLRDEVOLUCOES = 0, BDVLRTOTALLIQUIDO = BDVLRSAIDA") +
                              (wPara5415 ? "" : ", BDVLROUTRENTRADAS = 0") + " where " + wDoItem);
  }
  if (wCodDe > 0 && wCodPara == 0) FScriptUpdate.push_back("DELETE FROM OKA_EMP_TMOVSAIQ48 Q where " + wDoItem);
}

void TTrocaGlobalLancamentoEntSaiMGR::AddScriptUpdate() {
  // A pair that cannot be written refuses the run with its line; nothing is applied.
  try {
    ScriptMercadorias();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    SetInconsistencias(e.Message(), std::string());
  }
}

void TTrocaGlobalLancamentoEntSaiMGR::ScriptMercadorias() {
  TTrocaGlobalLancamentoEntSaiSerMGR::AddScriptUpdate();
  if (!Trim(FModeloPar.De).empty() && !Trim(FModeloPar.Para).empty() &&
      ModeloDoisDigitos(FModeloPar.De) != ModeloDoisDigitos(FModeloPar.Para))
    ScriptModelo();
  if (FEmitente.Pedido()) ScriptIndice("BDEMITENTE", FEmitente, false);
  if (FConsuFinal.Pedido()) ScriptIndice("BDCONSUFINAL", FConsuFinal, true);
  if (FFreteNFe.Pedido()) {
    if (Trim(FFreteNFe.De).empty()) IncluiRegistroC100_D100(GetTabelaMovimentoC100(), "1, 4, 55, 65, 100", 0);
    FScriptUpdate.push_back(GetSQLC100_D100(GetTabelaMovimentoC100(), FFreteNFe));
  }
  if (FFreteCTe.Pedido()) {
    if (Trim(FFreteCTe.De).empty()) IncluiRegistroC100_D100(GetTabelaMovimentoD100(), cModelosD100, 1);
    FScriptUpdate.push_back(GetSQLC100_D100(GetTabelaMovimentoD100(), FFreteCTe));
  }
  if (FContaD100.Pedido()) {
    if (Trim(FContaD100.De).empty()) IncluiRegistroC100_D100(GetTabelaMovimentoD100(), cModelosD100, 1);
    FScriptUpdate.push_back(ScriptConta(GetTabelaMovimentoD100(), "D100", FContaD100));
  }
  if (FNaturezaFrete.Pedido()) {
    if (Trim(FNaturezaFrete.Para).empty())
      throw Exception("Troca global recusada: informe a natureza do frete que substitui a atual.");
    if (Trim(FNaturezaFrete.De).empty()) IncluiRegistroC100_D100(GetTabelaMovimentoD100(), cModelosD100, 1);
    ScriptComplemento(GetTabelaMovimentoD100(), "BDCODNATF", NumeroExigido(FNaturezaFrete.Para, "natureza do frete"),
               Trim(FNaturezaFrete.De).empty() ? std::string() : NumeroExigido(FNaturezaFrete.De, "natureza do frete"));
  }
  for (const bool wPIS : {true, false}) {
    const TParTroca& wPar = wPIS ? FCSTPISD100 : FCSTCOFINSD100;
    if (!wPar.Pedido()) continue;
    // The CST of the notes: of the transport (D100) and of the communication (D500) documents.
    const std::string wPara =
        Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(wPIS, wPar.Para));
    const std::string wDe = Trim(wPar.De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar.De));
    for (const auto& [wTabela, wModelos] : {std::pair{GetTabelaMovimentoD100(), cModelosD100},
                                            std::pair{GetTabelaMovimentoD500(), cModelosD500}}) {
      if (Trim(wPar.De).empty()) IncluiRegistroC100_D100(wTabela, wModelos, -1);
      ScriptComplemento(wTabela, wPIS ? "BDCODCSTPIS" : "BDCODCSTCOF", wPara, wDe);
    }
  }
  if (FNaturezaBCNotas.Pedido()) ScriptNaturezaBC();
  if (FContaD100.Pedido()) ScriptContaNotas();
  if (FCSTICMSItem.Pedido()) ScriptCSTICMSItem();
  if (FCSTICMSProduto.Pedido()) ScriptCSTProduto(false);
  if (FCSTIPIProduto.Pedido()) ScriptCSTProduto(true);
  ScriptMovimentoFisico();
  if (FBeneficioFiscal.Pedido()) ScriptBeneficioFiscal();
  if (FOpInterna.Pedido()) ScriptOpInterna();
  if (FContaProduto.Pedido()) {
    const std::string wNat = GetCondicoesSQLCFOP("prod", false);
    FScriptUpdate.push_back(ScriptConta(GetTabelaMovimentoProd(), "prod", FContaProduto) +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("prod"));
  }
}

// ---- import batch

namespace uTrocaGlobalLancamentoEntSaiMGR_ {

// The integer a side of a pair stands for (0: none).
int InteiroLote(const std::string& prTexto) {
  const std::string d = DigitosMercadoria(prTexto);
  return d.empty() ? 0 : static_cast<int>(std::stoll(d.substr(0, 9)));
}

bool ModeloEm(int prModelo, std::initializer_list<int> prModelos) {
  return std::find(prModelos.begin(), prModelos.end(), prModelo) != prModelos.end();
}

// The row of the entry's company and key in the complement object prDAO (positioned on it).
bool LinhaDoLancamento(TDAOFactory* prDAO, int prEmpresa, int prChave) {
  return prDAO && !prDAO->IsEmpty() && prDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(prChave)});
}

// The empty complement row of the entry, appended to prDAO.
void IncluiLinhaLote(TDAOFactory& prDAO, int prEmpresa, int prChave) {
  prDAO.Append();
  prDAO.FN("BDCODEMP").SetAsInteger(prEmpresa);
  prDAO.FN("BDCHAVE").SetAsInteger(prChave);
  prDAO.Post();
}

// Column prCampo (null read as 0) takes prPara where it holds prDe; false when the row lacks it.
bool TrocaInteiroLote(TDAOFactory& prDAO, const char* prCampo, int prDe, int prPara) {
  TField* f = prDAO.FindField(prCampo);
  if (!f || (f->IsNull() ? 0 : f->AsInteger()) != prDe) return false;
  if (prPara == 0)
    f->Clear();
  else
    f->SetAsInteger(prPara);
  return true;
}

// The official number of CST code prCodigo in its table (empty for none).
std::string NumeroDoCST(TConexaoBanco& prConexao, const char* prTabela, const char* prCodigo, const char* prCST,
                        int prValor) {
  if (prValor <= 0) return {};
  const auto r = prConexao.ConsultaSQL(std::string("select ") + prCST + " from " + prTabela + " where " + prCodigo +
                                       " = " + std::to_string(prValor));
  return r.empty() || r[0][0].IsNull() ? std::string() : Trim(r[0][0].AsStringDef());
}

void TextoLote(TDAOFactory& prDAO, const char* prCampo, const std::string& prTexto) {
  if (TField* f = prDAO.FindField(prCampo)) {
    if (prTexto.empty())
      f->Clear();
    else
      f->SetAsString(prTexto);
  }
}

}  // namespace uTrocaGlobalLancamentoEntSaiMGR_

int TTrocaGlobalLancamentoEntSaiMGR::CodigoCSTLote(bool prPIS, const std::string& prNumero) {
  return Trim(prNumero).empty() ? 0 : CodigoCST(prPIS, prNumero);
}

void TTrocaGlobalLancamentoEntSaiMGR::PreparaTrocaDao() {
  TTrocaGlobalLancamentoEntSaiSerMGR::PreparaTrocaDao();
  TCodigosLote& c = FCodigosLote;
  c = TCodigosLote();
  auto wICMS = [&](const std::string& prNumero) { return Trim(prNumero).empty() ? 0 : CodigoCSTICMS(prNumero); };
  auto wIPI = [&](const std::string& prNumero) {
    return Trim(prNumero).empty()
               ? 0
               : CodigoCSTTabela("OKA_BASE_TTABCSTIPI", "BDCODCSTIPI", "BDCSTIPI", "CST do IPI", prNumero);
  };
  if (FCSTPISD100.Pedido()) c.PISDe = CodigoCSTLote(true, FCSTPISD100.De), c.PISPara = CodigoCSTLote(true, FCSTPISD100.Para);
  if (FCSTCOFINSD100.Pedido())
    c.COFDe = CodigoCSTLote(false, FCSTCOFINSD100.De), c.COFPara = CodigoCSTLote(false, FCSTCOFINSD100.Para);
  if (FCSTICMSItem.Pedido()) c.ItemDe = wICMS(FCSTICMSItem.De), c.ItemPara = wICMS(FCSTICMSItem.Para);
  if (FCSTICMSProduto.Pedido()) c.ICMSDe = wICMS(FCSTICMSProduto.De), c.ICMSPara = wICMS(FCSTICMSProduto.Para);
  if (FCSTIPIProduto.Pedido()) c.IPIDe = wIPI(FCSTIPIProduto.De), c.IPIPara = wIPI(FCSTIPIProduto.Para);
}

bool TTrocaGlobalLancamentoEntSaiMGR::GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  if (!TTrocaGlobalLancamentoEntSaiSerMGR::GetCondicoesSQLCabecalhoDao(prMovimento, prItens)) return false;
  return Trim(FMODELO).empty() || prMovimento.CampoInteiro("BDMODELO") == InteiroLote(FMODELO);
}

void TTrocaGlobalLancamentoEntSaiMGR::AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  TTrocaGlobalLancamentoEntSaiSerMGR::AplicaTrocaDao(prMovimento, prItens);
  const int wEmpresa = prMovimento.CampoInteiro("BDCODEMP");
  const int wChave = prMovimento.CampoInteiro("BDCHAVE");
  // The model, compared as the families list it ("1" is "01").
  if (!Trim(FModeloPar.De).empty() && !Trim(FModeloPar.Para).empty() &&
      ModeloDoisDigitos(FModeloPar.De) != ModeloDoisDigitos(FModeloPar.Para) &&
      prMovimento.CampoInteiro("BDMODELO") == InteiroLote(FModeloPar.De))
    prMovimento.FN("BDMODELO").SetAsInteger(InteiroLote(FModeloPar.Para));
  if (FEmitente.Pedido() && !Trim(FEmitente.De).empty() && !Trim(FEmitente.Para).empty())
    TrocaInteiroLote(prMovimento, "BDEMITENTE", InteiroLote(FEmitente.De), InteiroLote(FEmitente.Para));
  const int wModelo = prMovimento.CampoInteiro("BDMODELO");
  // The NF-e complement: a document of its models without one gets it first.
  if (FFreteNFe.Pedido() && !Trim(FFreteNFe.Para).empty()) {
    if (TDAOFactory* c = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TC100MGR")) {
      if (ModeloEm(wModelo, {1, 4, 55, 65, 100}) && !LinhaDoLancamento(c, wEmpresa, wChave))
        IncluiLinhaLote(*c, wEmpresa, wChave);
      if (LinhaDoLancamento(c, wEmpresa, wChave)) {
        c->Edit();
        TrocaInteiroLote(*c, "BDINDFRETE", InteiroLote(FFreteNFe.De), InteiroLote(FFreteNFe.Para));
        c->Post();
      }
    }
  }
  // The transport-document complement.
  const bool wFreteCTe = FFreteCTe.Pedido() && !Trim(FFreteCTe.Para).empty();
  const bool wNatFrete = FNaturezaFrete.Pedido() && !Trim(FNaturezaFrete.Para).empty();
  const bool wConta = FContaD100.Pedido();
  const bool wCSTPIS = FCSTPISD100.Pedido();
  const bool wCSTCOF = FCSTCOFINSD100.Pedido();
  const bool wNatBC = FNaturezaBCNotas.Pedido();
  const int wContaDe = InteiroLote(FContaD100.De), wContaPara = InteiroLote(FContaD100.Para);
  const int wPISDe = FCodigosLote.PISDe, wPISPara = FCodigosLote.PISPara;
  const int wCOFDe = FCodigosLote.COFDe, wCOFPara = FCodigosLote.COFPara;
  const int wNatBCDe = InteiroLote(FNaturezaBCNotas.De), wNatBCPara = InteiroLote(FNaturezaBCNotas.Para);
  // The CST pairs of the notes: the code where it holds de's, with its number beside it.
  auto wCSTNotas = [&](TDAOFactory& prDAO) {
    if (wCSTPIS && wPISPara > 0 && TrocaInteiroLote(prDAO, "BDCODCSTPIS", wPISDe, wPISPara))
      TextoLote(prDAO, "BDCSTPIS", NumeroDoCST(Conexao(), "OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", wPISPara));
    if (wCSTCOF && wCOFPara > 0 && TrocaInteiroLote(prDAO, "BDCODCSTCOF", wCOFDe, wCOFPara))
      TextoLote(prDAO, "BDCSTCOF", NumeroDoCST(Conexao(), "OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", wCOFPara));
  };
  if (wFreteCTe || wNatFrete || wConta || wCSTPIS || wCSTCOF || wNatBC) {
    if (TDAOFactory* c = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TD100PADRAOMGR")) {
      if (ModeloEm(wModelo, {7, 8, 9, 10, 11, 57, 67, 800}) && !LinhaDoLancamento(c, wEmpresa, wChave))
        IncluiLinhaLote(*c, wEmpresa, wChave);
      if (LinhaDoLancamento(c, wEmpresa, wChave)) {
        c->Edit();
        if (wFreteCTe) TrocaInteiroLote(*c, "BDINDFRETE", InteiroLote(FFreteCTe.De), InteiroLote(FFreteCTe.Para));
        if (wNatFrete) TrocaInteiroLote(*c, "BDCODNATF", InteiroLote(FNaturezaFrete.De), InteiroLote(FNaturezaFrete.Para));
        if (wConta && wContaPara > 0) TrocaInteiroLote(*c, "BDCODCTA", wContaDe, wContaPara);
        wCSTNotas(*c);
        if (wNatBC && wNatBCPara > 0)
          TrocaInteiroLote(*c, FTipoLancamento == tltEntrada ? "BDCODNATBC" : "BDCODNATREC", wNatBCDe, wNatBCPara);
        c->Post();
      }
    }
  }
  // The communication complement, only where the batch has it.
  if (wConta || wCSTPIS || wCSTCOF || wNatBC) {
    TDAOFactory* c = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TD500MGR");
    if (LinhaDoLancamento(c, wEmpresa, wChave)) {
      c->Edit();
      wCSTNotas(*c);
      if (wConta && wContaPara > 0) TrocaInteiroLote(*c, "BDCODCTA", wContaDe, wContaPara);
      if (wNatBC && wNatBCPara > 0)
        TrocaInteiroLote(*c, FTipoLancamento == tltEntrada ? "BDCODNATBC" : "BDCODNATREC", wNatBCDe, wNatBCPara);
      c->Post();
    }
  }
  // The consumer-note complement: an empty para account clears it.
  if (wConta) {
    TDAOFactory* c = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TC300350MGR");
    if (LinhaDoLancamento(c, wEmpresa, wChave)) {
      c->Edit();
      if (TField* f = c->FindField("BDCODCTA"); f && (f->IsNull() ? 0 : f->AsInteger()) == wContaDe)
        f->SetAsInteger(wContaPara);
      c->Post();
    }
  }
}

void TTrocaGlobalLancamentoEntSaiMGR::AlteraItens(TDAOFactory& prMovimento, TDAOFactory& prItens) {
  TTrocaGlobalLancamentoEntSaiSerMGR::AlteraItens(prMovimento, prItens);
  if (!FCSTICMSItem.Pedido()) return;
  const int wDe = FCodigosLote.ItemDe, wPara = FCodigosLote.ItemPara;
  if (prItens.CampoInteiro("BDCODCSTICMS") != wDe) return;
  prItens.Edit();
  TrocaInteiroLote(prItens, "BDCODCSTICMS", wDe, wPara);
  prItens.Post();
}

void TTrocaGlobalLancamentoEntSaiMGR::AlteraProdutos(TDAOFactory& prMovimento, TDAOFactory& prProdutos) {
  TTrocaGlobalLancamentoEntSaiSerMGR::AlteraProdutos(prMovimento, prProdutos);
  // The product and NCM filters reach the lines as they reach the stored ones.
  if (!GetFiltroProduto(prProdutos.CampoTexto("BDCODPROD"))) return;
  bool wEditado = false;
  auto wEdita = [&] {
    if (!wEditado) prProdutos.Edit();
    wEditado = true;
  };
  // The CST of ICMS and of IPI: the code and the number beside it.
  for (const bool wIPI : {false, true}) {
    const TParTroca& wPar = wIPI ? FCSTIPIProduto : FCSTICMSProduto;
    if (!wPar.Pedido()) continue;
    const int wDe = wIPI ? FCodigosLote.IPIDe : FCodigosLote.ICMSDe;
    const int wPara = wIPI ? FCodigosLote.IPIPara : FCodigosLote.ICMSPara;
    const char* wColuna = wIPI ? "BDCODCSTIPI" : "BDCODCSTICMS";
    if (prProdutos.CampoInteiro(wColuna) != wDe) continue;
    wEdita();
    TrocaInteiroLote(prProdutos, wColuna, wDe, wPara);
    TextoLote(prProdutos, wIPI ? "BDCODEXPCSTIPI" : "BDCSTICMS",
              wIPI ? NumeroDoCST(Conexao(), "OKA_BASE_TTABCSTIPI", "BDCODCSTIPI", "BDCSTIPI", wPara)
                   : NumeroDoCST(Conexao(), "OKA_BASE_TTABCSTICMS", "BDCODCSTICMS", "BDCSTICMS", wPara));
  }
  // The account (the batch's rows keep the code of the accounts' registry).
  if (FContaProduto.Pedido() && !Trim(FContaProduto.Para).empty() &&
      prProdutos.CampoInteiro("BDCODCTA") == InteiroLote(FContaProduto.De)) {
    wEdita();
    TrocaInteiroLote(prProdutos, "BDCODCTA", InteiroLote(FContaProduto.De), InteiroLote(FContaProduto.Para));
  }
  // The physical movement: only lines that hold the flag.
  auto wLiteral = [](const std::string& prTexto) {
    return AnsiUpperCase(Trim(prTexto)) == "SIM" ? std::string("TRUE") : std::string("FALSE");
  };
  if (wLiteral(FMovFisico.De) != wLiteral(FMovFisico.Para))
    if (TField* f = prProdutos.FindField("BDMOVFISICO");
        f && !f->IsNull() && AnsiUpperCase(Trim(f->AsString())) == wLiteral(FMovFisico.De)) {
      wEdita();
      f->SetAsString(wLiteral(FMovFisico.Para));
    }
  // The fiscal benefit (the code of its registry row).
  if (FBeneficioFiscal.Pedido())
    if (TField* f = prProdutos.FindField("BDCBNEF");
        f && Trim(f->IsNull() ? std::string() : f->AsString()) == DigitosMercadoria(FBeneficioFiscal.De)) {
      wEdita();
      const int wPara = InteiroLote(FBeneficioFiscal.Para);
      if (wPara == 0)
        f->Clear();
      else
        f->SetAsInteger(wPara);
    }
  if (wEditado) prProdutos.Post();
}

}  // namespace escrita
