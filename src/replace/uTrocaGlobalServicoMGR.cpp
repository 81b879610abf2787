// The global replace of service entries: city, municipal activity, IR revenue code, model, origin
// of credit and the municipal ISS data of three cities.

#include "replace/uTrocaGlobalServicoMGR.h"

#include <algorithm>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalServicoMGR_ {

// The empty ISS rows of the entries of the restriction that have none, once in the script.
void LinhasISSFaltantes(std::vector<std::string>& prScript, const std::string& prTabela, const std::string& prRestricao) {
  const std::string w = "INSERT INTO " + prTabela + " (BDCODEMP, BDCHAVE) SELECT BDCODEMP, BDCHAVE from (SELECT "
                        "mov.BDCODEMP, mov.BDCHAVE from OKA_EMP_TMOVSER mov left outer join " + prTabela +
                        " iss on (iss.BDCODEMP = mov.BDCODEMP and iss.BDCHAVE = mov.BDCHAVE) where iss.BDCODEMP is null) "
                        "where " + prRestricao;
  if (std::find(prScript.begin(), prScript.end(), w) == prScript.end()) prScript.push_back(w);
}

// A combo's index typed: empty stands for none chosen (-1).
int IndiceISS(const std::string& prTexto, const char* prCampo) {
  if (Trim(prTexto).empty()) return -1;
  return std::stoi(TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prTexto, prCampo));
}

std::string ParaExigido(const TParTroca& prPar, const char* prCampo) {
  if (Trim(prPar.Para).empty())
    throw Exception(std::string("Troca global recusada: informe o valor de ") + prCampo + " que substitui o atual.");
  return TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.Para, prCampo);
}

}  // namespace uTrocaGlobalServicoMGR_

using namespace uTrocaGlobalServicoMGR_;

void TTrocaISSBeloHorizonte::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const {
  const std::string t = "OKA_EMP_TMOVSERBHISS";
  auto wUpdate = [&](const std::string& prColuna, const std::string& prValor, const std::string& prTeste) {
    LinhasISSFaltantes(prScript, t, prRestricao);
    prScript.push_back("UPDATE " + t + " SET " + prColuna + " = " + prValor + " where " + prTeste + " AND " + prRestricao);
  };
  auto wLookup = [&](const char* prColuna, const TParTroca& prPar) {
    if (!prPar.Pedido()) return;
    const std::string wPara = ParaExigido(prPar, prColuna);
    const std::string wDe = Trim(prPar.De).empty() ? std::string() : TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.De, prColuna);
    wUpdate(prColuna, wPara, TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt(prColuna, wDe));
  };
  auto wCodigo = [&](const char* prColuna, const TParTroca& prPar) {
    if (!prPar.Pedido()) return;
    const std::string wPara = ParaExigido(prPar, prColuna);
    const bool wVazio = Trim(prPar.De).empty();
    const std::string wDe = wVazio ? std::string("0") : TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.De, prColuna);
    wUpdate(prColuna, wPara,
            std::string("(") + prColuna + " = " + wDe + (wVazio ? std::string(" OR ") + prColuna + " IS NULL" : std::string()) + ")");
  };
  wLookup("BDCODTPNE", CODTPNE);
  wLookup("BDCODMOD", CODMOD);
  wLookup("BDCODEXISSQN", CODEXISSQN);
  wLookup("BDCODREGESPT", CODREGESPT);
  if (TipoRecISSQN.Pedido()) {
    const int wPara = IndiceISS(TipoRecISSQN.Para, "tipo de recolhimento");
    if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de recolhimento que substitui o atual.");
    const int wDe = IndiceISS(TipoRecISSQN.De, "tipo de recolhimento");
    wUpdate("BDTIPORECISSQN", std::to_string(wPara),
            "(BDTIPORECISSQN = " + std::to_string(wDe) + (wDe == -1 ? std::string(" OR BDTIPORECISSQN IS NULL") : std::string()) + ")");
  }
  wCodigo("BDCODTER", CODTER);
  wCodigo("BDCODCID", CODCID);
  wLookup("BDCODMOTCAN", CODMOTCAN);
}

void TTrocaISSContagem::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const {
  if (!CODTPREC.Pedido()) return;
  const int wPara = IndiceISS(CODTPREC.Para, "tipo de recolhimento");
  if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de recolhimento que substitui o atual.");
  const int wDe = std::max(0, IndiceISS(CODTPREC.De, "tipo de recolhimento"));
  LinhasISSFaltantes(prScript, "OKA_EMP_TMOVSERDEISS", prRestricao);
  prScript.push_back("UPDATE OKA_EMP_TMOVSERDEISS SET BDCODTPREC = " + std::to_string(wPara) + " where " +
                     (wDe != 0 ? "(BDCODTPREC = " + std::to_string(wDe) + ")" : std::string("(BDCODTPREC is null)")) +
                     " AND " + prRestricao);
}

void TTrocaISSRecife::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const {
  if (!CODTPTRIB.Pedido()) return;
  const int wPara = IndiceISS(CODTPTRIB.Para, "tipo de tributação");
  if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de tributação que substitui o atual.");
  const int wDe = IndiceISS(CODTPTRIB.De, "tipo de tributação");
  // Rows are inserted only when the test looks for rows without a value.
  if (wDe == -1) LinhasISSFaltantes(prScript, "OKA_EMP_TMOVSERRECIFE", prRestricao);
  prScript.push_back("UPDATE OKA_EMP_TMOVSERRECIFE SET BDCODTPTRIB = " + std::to_string(wPara + 1) + " where " +
                     (wDe == -1 ? std::string("(BDCODTPTRIB is null)") : "(BDCODTPTRIB = " + std::to_string(wDe + 1) + ")") +
                     " AND " + prRestricao);
}

TTrocaGlobalServicoMGR::~TTrocaGlobalServicoMGR() = default;

TTrocaGlobalServicoMGR* TTrocaGlobalServicoMGR::CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo) {
  auto* w = CriaDAO<TTrocaGlobalServicoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(prTipo);
  return w;
}

TTrocaISSBeloHorizonte& TTrocaGlobalServicoMGR::InicializaISSBeloHorizonte() {
  FISSBeloHorizonte = std::make_unique<TTrocaISSBeloHorizonte>();
  return *FISSBeloHorizonte;
}

TTrocaISSContagem& TTrocaGlobalServicoMGR::InicializaISSContagem() {
  FISSContagem = std::make_unique<TTrocaISSContagem>();
  return *FISSContagem;
}

TTrocaISSRecife& TTrocaGlobalServicoMGR::InicializaISSRecife() {
  FISSRecife = std::make_unique<TTrocaISSRecife>();
  return *FISSRecife;
}

bool TTrocaGlobalServicoMGR::EmpresaDoSimplesNacional() {
  int a = 0, m = 0, d = 0;
  DecodeDate(FDataIni.IsEmpty() ? FDataFim : FDataIni, a, m, d);
  const auto r = Conexao().ConsultaSQL("select first 1 coalesce(BDCODENQFED, 0) from TENQFED where BDCODEMP = " +
                                       std::to_string(FEmpresa) + " and BDREFEMP <= " + std::to_string(a * 100 + m) +
                                       " order by BDREFEMP desc");
  const int e = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  return e == 1 || e == 2;
}

void TTrocaGlobalServicoMGR::AddScriptUpdate() {
  // A pair that cannot be written refuses the run with its line; nothing is applied.
  try {
    TTrocaGlobalLancamentoEntSaiSerMGR::AddScriptUpdate();
    ScriptServicos();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    SetInconsistencias(e.Message(), std::string());
  }
}

void TTrocaGlobalServicoMGR::ScriptAtividade(const std::string& prRestricao) {
  const std::string wPara = NumeroExigido(FAtividade.Para, "atividade municipal");
  const std::string wDe = Trim(FAtividade.De).empty() ? std::string() : NumeroExigido(FAtividade.De, "atividade municipal");
  const std::string e = std::to_string(FEmpresa);
  // The Simples Nacional bases of the items follow their activity: those of the replaced items go.
  // Only received services are left without them (they pay no Simples Nacional); the bases of
  // issued services would have to be built again from the new activity's configuration, which
  // this replace does not do, so such a run is refused.
  if (EmpresaDoSimplesNacional()) {
    if (FTipoLancamento != tltServicoRecebido)
      throw Exception("Troca global recusada: a troca da atividade municipal de serviços emitidos de empresa do Simples "
                      "Nacional refaria as bases do Simples Nacional dos itens, o que ainda não é feito; troque a "
                      "atividade nos lançamentos pela tela.");
    FScriptUpdate.push_back("delete from OKA_EMP_TMOVSERSN sn where sn.BDCODEMP = " + e + " and " +
                            GetWhereChaveBetween("sn", "BDCHAVE", true) + "exists (select 1 from OKA_EMP_TMOVSERITENS ITENS "
                            "where ITENS.BDCODEMP = sn.BDCODEMP and ITENS.BDCHAVE = sn.BDCHAVE and ITENS.BDORDEM = "
                            "sn.BDORDEM and " + GetCondCampoInt("ITENS.BDCODATVM", wDe) + " and " +
                            RestricaoLancamento("ITENS.BDCHAVE", tcaNenhum, false) + ")");
  }
  const std::string wNat = GetCondicoesSQLCFOP("i", true);
  FScriptUpdate.push_back("UPDATE " + GetTabelaItens() + " i SET BDCODATVM = " + wPara + " where " +
                          GetCondCampoInt("i.BDCODATVM", wDe) + " and " + prRestricao +
                          (wNat.empty() ? std::string() : " and " + wNat));
}

void TTrocaGlobalServicoMGR::ScriptServicos() {
  const std::string e = std::to_string(FEmpresa);
  auto wRestricao = [&](const std::string& prAlias) {
    return "(" + prAlias + ".BDCODEMP = " + e + ") AND " + GetWhereChaveBetween(prAlias, "BDCHAVE", true) +
           RestricaoLancamento(prAlias + ".BDCHAVE", tcaNenhum, false);
  };
  // 1. City of the service.
  if (FCidade.Pedido()) {
    const std::string wPara = NumeroExigido(FCidade.Para, "cidade");
    const std::string wDe = Trim(FCidade.De).empty() ? std::string() : NumeroExigido(FCidade.De, "cidade");
    FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODCID = " + wPara + " where " +
                            GetCondCampoInt("MOV.BDCODCID", wDe) + " AND " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
  }
  // 2. Municipal activity (a para that is no code above 0 writes nothing).
  if (FAtividade.Pedido()) {
    const std::string d = SoNumeros(Trim(FAtividade.Para));
    if (!d.empty() && d == Trim(FAtividade.Para) && std::stoll(d.substr(0, 18)) > 0) ScriptAtividade(wRestricao("i"));
  }
  // 3. IR revenue code of the items.
  if (FCodRecIR.Pedido()) {
    const std::string wPara = NumeroExigido(FCodRecIR.Para, "código de receita do IR");
    const std::string wDe = Trim(FCodRecIR.De).empty() ? std::string() : NumeroExigido(FCodRecIR.De, "código de receita do IR");
    const std::string wNat = GetCondicoesSQLCFOP("i", true);
    FScriptUpdate.push_back("UPDATE " + GetTabelaItens() + " i SET BDCODREC = " + wPara + " where " +
                            GetCondCampoInt("i.BDCODREC", wDe) + " and " + wRestricao("i") +
                            (wNat.empty() ? std::string() : " and " + wNat));
  }
  // 4. Model.
  if (FModeloPar.Pedido()) {
    const bool wDeVazio = Trim(FModeloPar.De).empty();
    const std::string wDe = wDeVazio ? std::string() : NumeroExigido(FModeloPar.De, "modelo");
    const std::string wPara = Trim(FModeloPar.Para).empty() ? std::string("NULL") : NumeroExigido(FModeloPar.Para, "modelo");
    const std::string wCond = wDeVazio ? std::string("(MOV.BDMODELO IS NULL)") : "(MOV.BDMODELO = " + wDe + ")";
    if (!wDeVazio && !Trim(FModeloPar.Para).empty() && !ModeloNaMesmaFamilia(FModeloPar.De, FModeloPar.Para) &&
        !GetHugeFileForTpIntegracao())
      AddStatus(wCond + " AND " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false), 7, ModeloDoisDigitos(FModeloPar.De),
                ModeloDoisDigitos(FModeloPar.Para));
    FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDMODELO = " + wPara + " where " + wCond +
                            " AND " + GetCondicoesSQLCabecalho(tcaModelo, "MOV", false));
  }
  // 5. Origin of credit of the service lines (an empty para leaves none).
  if (FOrigemCredito.Pedido()) {
    const std::string wPara = Trim(FOrigemCredito.Para).empty() ? std::string("Null")
                                                                : NumeroExigido(FOrigemCredito.Para, "origem do crédito");
    const std::string wDe = Trim(FOrigemCredito.De).empty() ? std::string() : NumeroExigido(FOrigemCredito.De, "origem do crédito");
    const std::string wNat = GetCondicoesSQLCFOP("p", true);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimentoProd() + " p SET BDIND_ORIG_CRED = " + wPara + " where " +
                            GetCondCampoInt("p.BDIND_ORIG_CRED", wDe) + " and " + wRestricao("p") +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("p"));
  }
  // 6. Municipal ISS data of the cities. The restriction names the stored service headers: in a
  // bulk import it would reach stored entries sharing a key with staged ones, so none is written.
  if (GetHugeFileForTpIntegracao()) return;
  const std::string wISS = "(BDCODEMP = " + e + ") AND " + GetWhereChaveBetween("", "BDCHAVE", true) + "(BDCHAVE in (select "
                           "BDCHAVE from " + GetTabelaMovimento() + " where " + GetCondicoesSQLCabecalho(tcaNenhum, "", false) +
                           "))";
  if (FISSBeloHorizonte) FISSBeloHorizonte->AddScriptUpdate(FScriptUpdate, wISS);
  if (FISSContagem) FISSContagem->AddScriptUpdate(FScriptUpdate, wISS);
  if (FISSRecife) FISSRecife->AddScriptUpdate(FScriptUpdate, wISS);
}

}  // namespace escrita
