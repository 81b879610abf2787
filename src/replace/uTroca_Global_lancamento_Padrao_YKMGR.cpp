// The run of a global replace: list, questions, script, regeneration and commit, under the hold of
// the kind's period.

#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTroca_Global_lancamento_Padrao_YKMGR_ {

std::string Literal(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}

std::string DataSQL(TDateTime prData) {
  TTextoSQL w;
  w.Data(prData);
  return w.Texto();
}

// Rolls the run's transaction back unless it was committed.
class TTransacaoTroca {
public:
  explicit TTransacaoTroca(TConexaoBanco& prConexao) : FConexao(prConexao) { FConexao.StartTransaction(); }
  ~TTransacaoTroca() {
    if (!FFeita) {
      try {
        FConexao.Rollback();
      } catch (...) {
      }
    }
  }
  void Commit() {
    FConexao.Commit();
    FFeita = true;
  }
  void Rollback() {
    FFeita = true;
    FConexao.Rollback();
  }

private:
  TConexaoBanco& FConexao;
  bool FFeita = false;
};

}  // namespace uTroca_Global_lancamento_Padrao_YKMGR_

bool TParTroca::Pedido() const { return Trim(De) != Trim(Para); }

TTroca_Global_lancamento_Padrao_YKMGR::~TTroca_Global_lancamento_Padrao_YKMGR() = default;

bool TTroca_Global_lancamento_Padrao_YKMGR::Inicializa() {
  TDAOFactory::Inicializa();
  if (!FInconsistencia) FInconsistencia = new TInconsistencias_KVT(this);
  return true;
}

// ---- tables and columns of the kind

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetSufixo() const {
  switch (FTipoLancamento) {
    case tltEntrada: return "ENT";
    case tltSaida: return "SAI";
    case tltServicoEmitido:
    case tltServicoRecebido: return "SER";
    default: return {};
  }
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimento() const {
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaItens() const {
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "ITENS";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimentoProd() const {
  switch (FTipoLancamento) {
    case tltEntrada: return "OKA_EMP_TMOVPROENT";
    case tltSaida: return "OKA_EMP_TMOVPROSAI";
    case tltServicoEmitido:
    case tltServicoRecebido: return "OKA_EMP_TA170";
    default: return {};
  }
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaParcelamento() const {
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "PAR";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoTol() const {
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "BDCHAVE" + s;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoData(const std::string& prAlias) const {
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  switch (FTipoLancamento) {
    case tltEntrada: return p + "BDDATAENTRADAENT";
    case tltSaida: return p + "BDDATAEMISSAO";
    case tltServicoEmitido:
    case tltServicoRecebido: return TVerificaoDataServico::GetSQLCampoDataServico(prAlias.empty() ? GetTabelaMovimento() : prAlias);
    default: return {};
  }
}

// ---- fragments

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt(const std::string& prColuna, const std::string& prDe) {
  const std::string d = Trim(prDe);
  if (d.empty() || d == "0") return "((" + prColuna + " = 0) OR (" + prColuna + " IS NULL))";
  const std::string n = SoNumeros(d).substr(0, 18);
  return "(" + prColuna + " = " + std::to_string(std::stoll(n.empty() ? "0" : n)) + ")";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoStr(const std::string& prColuna, const std::string& prDe) {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  const std::string d = AnsiUpperCase(Trim(prDe));
  std::string w = "(Upper(" + prColuna + ") = " + Literal(d) + ")";
  if (d.empty()) w = "(" + w + " OR (" + prColuna + " IS NULL))";
  return w;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicaoAnd(const std::string& prAtual, const std::string& prCondicao) {
  if (prCondicao.empty()) return prAtual;
  if (prAtual.empty()) return "(" + prCondicao + ")";
  return prAtual + " AND (" + prCondicao + ")";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetIntNull(const std::string& prValor) {
  const std::string d = SoNumeros(Trim(prValor)).substr(0, 18);
  if (d.empty() || std::stoll(d) == 0) return " NULL ";
  return std::to_string(std::stoll(d));
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetWhereChaveBetween(const std::string& prAlias,
                                                                       const std::string& prColuna,
                                                                       bool prAndNoFim) const {
  if (FChaveMin == 0 || FChaveMax == 0) return {};
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  return "(" + p + prColuna + " between " + std::to_string(FChaveMin) + " and " + std::to_string(FChaveMax) + ")" +
         (prAndNoFim ? " and " : "");
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca /*prTipoCampo*/,
                                                                           const std::string& prAlias,
                                                                           bool /*prIgnoraProdutos*/) {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  std::string w = "(" + p + "BDCODEMP = " + std::to_string(FEmpresa) + ")";
  w = GetCondicaoAnd(w, GetWhereChaveBetween(prAlias, "BDCHAVE", false));
  const std::string d = GetCampoData(prAlias);
  if (!FDataIni.IsEmpty()) w = GetCondicaoAnd(w, d + " >= " + DataSQL(FDataIni));
  if (!FDataFim.IsEmpty()) w = GetCondicaoAnd(w, d + " <= " + DataSQL(FDataFim));
  if (FTipoLancamento == tltServicoEmitido) w = GetCondicaoAnd(w, "COALESCE(" + p + "BDTIPLAN, 0) = 0");
  if (FTipoLancamento == tltServicoRecebido) w = GetCondicaoAnd(w, p + "BDTIPLAN = 1");
  if (FCODTERFiltro > 0) w = GetCondicaoAnd(w, p + "BDCODTER = " + std::to_string(FCODTERFiltro));
  return w;
}

// ---- messages and questions

bool TTroca_Global_lancamento_Padrao_YKMGR::GetExisteInconsistencia() const {
  if (FTrocaAbortada == 2) return true;
  for (const auto& i : FInconsistencia->Itens()) {
    if (i.FMensagem.find("Variação Cambial") != std::string::npos) continue;
    return true;
  }
  return false;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetMensagemInconsistencia() const {
  return FTrocaAbortada == 2 ? "Troca global não efetuada!" : "Inconsistência ao executar troca!";
}

void TTroca_Global_lancamento_Padrao_YKMGR::SetInconsistencias(const std::string& prMensagem,
                                                              const std::string& prComplemento) {
  FInconsistencia->Add_Erro(prMensagem + prComplemento);
}

bool TTroca_Global_lancamento_Padrao_YKMGR::Pergunta(const std::string& prMensagem) {
  if (FTrocaAbortada == 2) return false;
  FMensagemTrocaAbortada = prMensagem;
  const TModalResult r = MessageDlgKVT(prMensagem, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
  if (r != mrYes) {
    FTrocaAbortada = 2;
    return false;
  }
  if (FShowSegurancaProcesso) {
    const TModalResult c =
        MessageDlgKVT("Confirma a execução do processo?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
    if (c != mrYes) {
      FTrocaAbortada = 2;
      return false;
    }
  }
  FTrocaAbortada = 1;
  return true;
}

void TTroca_Global_lancamento_Padrao_YKMGR::AddStatus(const std::string& prWhere, int prJustificativa,
                                                      const std::string& prDe, const std::string& prPara) {
  if (!FStatus) return;
  // The headers marked are listed first, so that the history reads a fixed condition.
  FScriptUpdate.push_back("delete from TMP_OKA_EMP_TMOVTROCA_STATUS");
  FScriptUpdate.push_back("insert into TMP_OKA_EMP_TMOVTROCA_STATUS (BDCODEMP, BDCHAVE) select MOV.BDCODEMP, "
                          "MOV.BDCHAVE from " + GetTabelaMovimento() + " MOV where " + prWhere);
  TStringList w;
  const TTextoSQL wWhere("exists (select 1 from TMP_OKA_EMP_TMOVTROCA_STATUS S where S.BDCODEMP = MOV.BDCODEMP and "
                         "S.BDCHAVE = MOV.BDCHAVE)");
  FStatus->GetScriptInsert(w, prDe, prPara, wWhere, prJustificativa, 0, 0);
  for (int i = 0; i < w.Count(); ++i) FScriptUpdate.push_back(w[i]);
}

void TTroca_Global_lancamento_Padrao_YKMGR::Progresso(const std::string& prTexto) {
  if (FStatusProcesso) FStatusProcesso->setPrimaryStatusLabel(prTexto);
}

// ---- the run

void TTroca_Global_lancamento_Padrao_YKMGR::BeforeExecute() {
  if (!FStatus) {
    switch (FTipoLancamento) {
      case tltEntrada: FStatus = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(this, false); break;
      case tltSaida: FStatus = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(this, false); break;
      case tltServicoEmitido:
      case tltServicoRecebido: FStatus = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(this, false); break;
      default: break;
    }
  }
  FChaveMin = FChaveMax = 0;
  TConexaoBanco& c = Conexao();
  for (const char* t : {"delete from TMP_OKA_EMP_TMOVTROCA", "delete from TMP_OKA_EMP_TMOVTROCA_ONLINE",
                        "delete from TMP_OKA_EMP_TMOVTROCA_CFOP", "delete from TMP_OKA_EMP_TMOVTROCA_CONDPGTO"})
    c.ExecSQL(t);
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA (BDCODEMP, BDCHAVE) select MOV.BDCODEMP, MOV.BDCHAVE from " +
            GetTabelaMovimento() + " MOV where " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", true));
  const auto r = c.ConsultaSQL("select count(*), min(BDCHAVE), max(BDCHAVE) from TMP_OKA_EMP_TMOVTROCA where BDCODEMP = " +
                               std::to_string(FEmpresa));
  FQtdSelecionados = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  FChaveMin = r.empty() ? 0 : static_cast<int>(r[0][1].AsInt64Def());
  FChaveMax = r.empty() ? 0 : static_cast<int>(r[0][2].AsInt64Def());
}

void TTroca_Global_lancamento_Padrao_YKMGR::AddScriptUpdate() {
  // Every header of the filter is marked as touched by a global replace.
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODTIPO = 131 where " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
}

bool TTroca_Global_lancamento_Padrao_YKMGR::Execute() {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  FScriptUpdate.clear();
  FMensagem.clear();
  FMensagemTrocaAbortada.clear();
  FTrocaAbortada = 0;
  FQtdSelecionados = 0;
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  if (GetSufixo().empty()) throw Exception("Tipo de lançamento inválido para a troca global.");
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");

  TConexaoBanco& c = Conexao();
  // The period of the kind is held from the list to the commit: saves of its entries and other
  // runs wait for it; this run's own writes go through.
  TReservaPeriodoRecontabilizacao wReserva(c, FEmpresa, {GetSufixo()}, FDataIni, FDataFim);
  wReserva.DispensaConexao(c);
  TTransacaoTroca wTransacao(c);

  Progresso("Carregando lançamentos, aguarde...");
  BeforeExecute();
  if (GetExisteInconsistencia()) {
    FMensagem = GetMensagemInconsistencia();
    return false;
  }
  if (FQtdSelecionados == 0) {
    FMensagem = "Nenhum lançamento encontrado para a troca.";
    return true;
  }
  AddScriptUpdate();
  if (GetExisteInconsistencia()) {
    FMensagem = GetMensagemInconsistencia();
    return false;
  }
  Progresso("Aplicando a troca, aguarde...");
  const std::string wErro = Executa_Script(FScriptUpdate, true);
  if (!wErro.empty()) {
    FMensagem = "Erro ao executar troca!\rErro: " + wErro;
    return false;
  }
  Progresso("Aplicando contabilização, aguarde...");
  try {
    AposScript();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    FMensagem = "Erro ao executar troca!\rErro: " + e.Message();
    return false;
  }
  if (FInconsistencia->CountErros() > 0) {
    FMensagem = "Erro ao executar troca!\rErro: " + FInconsistencia->Itens().front().FMensagem;
    return false;
  }
  // A Ctrl-C meanwhile leaves everything as it was.
  if (PontoInterrupcao("confirmacao")) throw EInterrompido("nada foi gravado.");
  wTransacao.Commit();
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

}  // namespace escrita
