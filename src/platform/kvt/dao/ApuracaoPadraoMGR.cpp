#include "platform/kvt/dao/ApuracaoPadraoMGR.h"

#include <map>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ApuracaoPadraoMGR_ {

// Ends the unit of work of a company and reference whatever way the evaluation leaves (an
// unconfirmed unit rolls back).
class TFimUnidade {
public:
  explicit TFimUnidade(std::unique_ptr<TEscopoTransacao>& prUnidade) : FUnidade(prUnidade) {}
  ~TFimUnidade() { FUnidade.reset(); }
  TFimUnidade(const TFimUnidade&) = delete;
  TFimUnidade& operator=(const TFimUnidade&) = delete;

private:
  std::unique_ptr<TEscopoTransacao>& FUnidade;
};

// Marks the engine's posting step while it runs.
class TPassoOnLine {
public:
  explicit TPassoOnLine(bool& prPasso) : FPasso(prPasso) { FPasso = true; }
  ~TPassoOnLine() { FPasso = false; }
  TPassoOnLine(const TPassoOnLine&) = delete;
  TPassoOnLine& operator=(const TPassoOnLine&) = delete;

private:
  bool& FPasso;
};

std::vector<int> Referencias(int prIni, int prFim) {
  std::vector<int> w;
  if (prIni <= 0) return w;
  if (prFim < prIni) prFim = prIni;
  for (int r = prIni; r <= prFim;) {
    w.push_back(r);
    int wAno = r / 100, wMes = r % 100 + 1;
    if (wMes > 12) {
      wMes = 1;
      ++wAno;
    }
    r = wAno * 100 + wMes;
  }
  return w;
}

}  // namespace ApuracaoPadraoMGR_

std::string DataBarras(TDateTime prData) {
  return prData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", prData);
}

TApuracao_Padrao_MGR::~TApuracao_Padrao_MGR() = default;

bool TApuracao_Padrao_MGR::Inicializa() {
  TDAOFactory::Inicializa();
  FCampoFormula.clear();
  FCampoSequencial.clear();
  FCampoConfiguracao.clear();
  FCampoConfCadEmp.clear();
  FCampoQuadro.clear();
  FTabelaFormula.clear();
  FTabelaQuadro.clear();
  FTabelaApuracao.clear();
  FTabelaGERNAT.clear();
  FEmpresas.clear();
  FRefIni = FRefFim = FConfiguracao = 0;
  FPerApu = taMensal;
  FInconsistencia = nullptr;
  FEmpAtu = FRefAtu = FConfAtu = FNumCampo = FcodUF = 0;
  FValCampo = 0.0;
  FSiglaUF.clear();
  FWhereEmp.clear();
  FSQL.clear();
  return true;
}

int TApuracao_Padrao_MGR::GetConfiguracaoEmpresa(int /*prEmpresa*/) { return FConfiguracao; }
bool TApuracao_Padrao_MGR::GetValidaEmpresa(int /*prEmpresa*/) { return true; }
void TApuracao_Padrao_MGR::SetCarregaFormulas() {}
void TApuracao_Padrao_MGR::CalculaValoresIniciais() {}
void TApuracao_Padrao_MGR::CalculaPrincipal() { Calcular(); }
std::string TApuracao_Padrao_MGR::GetWhereAuxSelectVariasEmp() { return ""; }
std::string TApuracao_Padrao_MGR::GetWhereReferenciaFormula() { return ""; }
bool TApuracao_Padrao_MGR::OnLine() { return true; }
void TApuracao_Padrao_MGR::CompletaCalculo() {}

bool TApuracao_Padrao_MGR::GetRollBackExecucao() const {
  return GetContabilizacao() && GetContabilizacao()->GetRollBackExecucao();
}

void TApuracao_Padrao_MGR::GravaResult() {
  if (FParser) FParser->SetValorCampo(FNumCampo, Variant(FValCampo));
}

std::vector<std::string> TApuracao_Padrao_MGR::GetTabelasApuracaoAnterior() {
  std::vector<std::string> w;
  if (!FTabelaGERNAT.empty()) w.push_back(FTabelaGERNAT);
  if (!FTabelaApuracao.empty()) w.push_back(FTabelaApuracao);
  if (!GetTableNamePhysicist().empty()) w.push_back(GetTableNamePhysicist());
  return w;
}

std::string TApuracao_Padrao_MGR::GetTabelaVinculoApuracao() { return ""; }

bool TApuracao_Padrao_MGR::ExisteApuracao() { return false; }

void TApuracao_Padrao_MGR::ExcluiApuracaoAnterior() {
  TEscopoTransacao wTransacao(Conexao());
  std::vector<std::string> wTabelas = GetTabelasApuracaoAnterior();
  if (const std::string wVinculo = GetTabelaVinculoApuracao(); !wVinculo.empty()) {
    // The postings of the link rows go first, whether or not the link table has its delete trigger
    // yet (the procedure the triggers call; deleting a posting twice finds nothing the second time).
    TTextoSQL v("select BDCODEMP, BDCODEMPNAB, BDCHAVE from ");
    v.Identificador(wVinculo) << " where BDCODEMP = " << FEmpAtu << " and BDCODPERIODO = " << (FPerApu + 1)
                              << " and BDREFERENCIA = " << FRefAtu;
    for (const auto& l : Conexao().ConsultaSQL(v.Texto())) {
      TTextoSQL p("execute procedure SP_EXCLUI_LANCAMENTO_VINC_NAB(");
      p << l[0].AsInt64Def() << ", " << (l[1].IsNull() ? 0 : l[1].AsInt64Def()) << ", " << l[2].AsInt64Def() << ")";
      Conexao().ExecSQL(p.Texto());
    }
    wTabelas.insert(wTabelas.begin(), wVinculo);
  }
  for (const std::string& t : wTabelas) {
    TTextoSQL w("delete from ");
    w.Identificador(t) << " where BDCODEMP = " << FEmpAtu << " and BDCODPERIODO = " << (FPerApu + 1)
                       << " and BDREFERENCIA = " << FRefAtu;
    Conexao().ExecSQL(w.Texto());
  }
  wTransacao.Commit();
}

void TApuracao_Padrao_MGR::CalculaDatasPeriodo() {
  const int wAno = FRefAtu / 100, wMes = FRefAtu % 100;
  TDateTime wIni = EncodeDate(wAno, wMes, 1);
  TDateTime wFim(static_cast<double>(static_cast<int>(EndOfTheMonth(wIni).Value)));
  switch (FPerApu) {
    case ta1_Decendio:
      wFim = EncodeDate(wAno, wMes, 10);
      break;
    case ta2_Decendio:
      wIni = EncodeDate(wAno, wMes, 11);
      wFim = EncodeDate(wAno, wMes, 20);
      break;
    case ta3_Decendio:
      wIni = EncodeDate(wAno, wMes, 21);
      break;
    case ta1_Quinzena:
      wFim = EncodeDate(wAno, wMes, 15);
      break;
    case ta2_Quinzena:
      wIni = EncodeDate(wAno, wMes, 16);
      break;
    default:
      break;
  }
  FDataIni = wIni;
  FDataFim = wFim;
}

void TApuracao_Padrao_MGR::Calcular() {
  TSQLMGR* f = FParser->FDAOFormulas;
  for (f->First(); !f->Eof(); f->Next()) {
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    const std::string wQuadro = FCampoQuadro.empty() ? std::string() : f->CampoTexto(FCampoQuadro);
    FParser->SetMensagemErroFormula("Quadro " + wQuadro + " Campo " + std::to_string(FNumCampo) + ": ");
    Variant v = FParser->Execute(f->CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni),
                                 DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    FValCampo = v.IsNull() ? 0.0 : v.AsFloat();
    GravaResult();
  }
}

void TApuracao_Padrao_MGR::ConfirmaUnidade() {
  if (!FUnidade) return;
  FUnidade->Commit();
  FUnidade.reset();
}

void TApuracao_Padrao_MGR::DesfazUnidade() {
  if (GetContabilizacao()) GetContabilizacao()->LimpaInsert_Adicional();
  FUnidade.reset();
}

void TApuracao_Padrao_MGR::Execute(TComponent* /*prOwner*/) {
  if (GetContabilizacao()) {
    GetContabilizacao()->SetRollBackExecucao(false);
    GetContabilizacao()->LimpaInsert_Adicional();
  }
  SetCriaParser();
  SetNomeCampoTabela();
  if (FEmpresas.empty()) return;
  // The companies of the selection that the worksheet's condition keeps, with their state.
  TTextoSQL w(
      "select e.BDCODEMP, coalesce(tcid.BDCODUF, e.BDCODUF), uf.BDSIGLAUF from TEMPRESAS e left join TCIDADE "
      "tcid on (tcid.BDCODCID = e.BDCODCID) left join TUF uf on (uf.BDCODUF = coalesce(tcid.BDCODUF, "
      "e.BDCODUF)) where e.BDCODEMP in (");
  for (size_t i = 0; i < FEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << FEmpresas[i];
  }
  w << ")";
  // The worksheet's condition is program-built (GetWhereAuxSelectVariasEmp), never typed text.
  std::string wSQL = w.Texto();
  const std::string wCondicao = Trim(GetWhereAuxSelectVariasEmp());
  if (!wCondicao.empty()) wSQL += " and " + wCondicao;
  std::map<int, std::pair<int, std::string>> wEstados;
  for (const auto& l : Conexao().ConsultaSQL(wSQL))
    wEstados[static_cast<int>(l[0].AsInt64Def())] = {static_cast<int>(l[1].AsInt64Def()), l[2].AsStringDef()};
  // The document functions (VCS and the like) read the documents of these companies over the run's
  // months at once, and answer each company and month from memory.
  if (FParser && !wEstados.empty() && FRefIni / 100 >= 1900) {
    std::vector<int> wLidas;
    for (const auto& e : wEstados) wLidas.push_back(e.first);
    FParser->SetLeituraAntecipada(std::move(wLidas), RefToFirstDay(FRefIni),
                                  RefToLastDay(FRefFim > FRefIni ? FRefFim : FRefIni));
  }
  for (int wEmpresa : FEmpresas) {
    auto e = wEstados.find(wEmpresa);
    if (e == wEstados.end()) continue;
    FEmpAtu = wEmpresa;
    FcodUF = e->second.first;
    FSiglaUF = e->second.second;
    FWhereEmp = "BDCODEMP = " + std::to_string(wEmpresa);
    FConfAtu = GetConfiguracaoEmpresa(wEmpresa);
    if (!GetValidaEmpresa(wEmpresa)) continue;
    SetCarregaFormulas();
    for (int wRef : ApuracaoPadraoMGR_::Referencias(FRefIni, FRefFim)) {
      FRefAtu = wRef;
      CalculaDatasPeriodo();
      if (ExisteApuracao()) continue;
      if (FParser) FParser->Reset();
      ExcluiApuracaoAnterior();
      CalculaValoresIniciais();
      ApuracaoPadraoMGR_::TFimUnidade wFim(FUnidade);
      FUnidade = std::make_unique<TEscopoTransacao>(Conexao());
      CalculaPrincipal();
      {
        ApuracaoPadraoMGR_::TPassoOnLine wPasso(FPassoOnLine);
        OnLine();
      }
      if (GetContabilizacao()) {
        if (GetRollBackExecucao())
          GetContabilizacao()->LimpaInsert_Adicional();
        else
          GetContabilizacao()->Contabilizar({});
      }
      CompletaCalculo();
      if (FUnidade) {
        if (GetRollBackExecucao())
          DesfazUnidade();
        else
          ConfirmaUnidade();
      }
    }
  }
}

}  // namespace escrita
