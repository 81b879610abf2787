// "escrita apurar ret": the RET assessment of real-estate developments (registers 1800 and 1809 of
// the EFD Contribuições) of each head office opting for RET, month by month: per development CNPJ
// and revenue code the month's receipts of the RET units of the head office and its branches, the
// refunds of cancelled contracts deducted and the single tax. One transaction per company and month,
// so that a failure or Ctrl-C leaves that month as it was (the months committed before stay). A month whose balance of cancelled
// contracts was used by a later month is recomputed only with "--recalcular sim" (the later months
// must then be assessed again); otherwise it is kept.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/efd_contribuicoes/blocom/uOKA_EMP_TRET1800GERDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar_ret {

// Answers the recompute question with the command line's choice; informations are printed; any
// other question stops the run with its text.
class TRespostaRecalcular : public TRespondedorDialogo {
public:
  explicit TRespostaRecalcular(bool prSim) : FSim(prSim) {}
  TModalResult Responde(const TDialogo& prDialogo) override {
    if (prDialogo.SoOk()) {
      std::cout << StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll}) << "\n";
      return mrOk;
    }
    if (prDialogo.FBotoes.Contains(mbYes) && prDialogo.FBotoes.Contains(mbNo)) return FSim ? mrYes : mrNo;
    throw EInformativo(prDialogo.FMensagem);
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}

private:
  bool FSim;
};

// The command line answers for the run: the dialogs reach the responder while it lives.
class TRespondeNaExecucao {
public:
  explicit TRespondeNaExecucao(TRespondedorDialogo& prRespondedor)
      : FDesassistido(TAmbiente::GetDesassistido()), FInstala(prRespondedor) {
    TAmbiente::SetDesassistido(false);
  }
  ~TRespondeNaExecucao() { TAmbiente::SetDesassistido(FDesassistido); }
  TRespondeNaExecucao(const TRespondeNaExecucao&) = delete;
  TRespondeNaExecucao& operator=(const TRespondeNaExecucao&) = delete;

private:
  bool FDesassistido;
  TInstalaRespondedor FInstala;
};

std::string Moeda(const Variant& prValor) { return FormatFloat("#,##0.00", prValor.IsNull() ? 0.0 : prValor.AsFloat()); }

int Ret(const TValoresOpcoes& prOpcoes) {
  int wRecalcular = -1;  // not given: the unattended answer, no
  if (auto r = prOpcoes.find("--recalcular"); r != prOpcoes.end()) {
    const std::string v = AnsiLowerCase(Trim(r->second));
    if (v == "sim")
      wRecalcular = 1;
    else if (v == "não" || v == "nao")
      wRecalcular = 0;
    else
      throw EUsoComando("Valor inválido para --recalcular: \"" + r->second + "\" (use sim ou não).");
  }
  TRespostaRecalcular wResposta(wRecalcular == 1);
  std::unique_ptr<TRespondeNaExecucao> wResponde;
  if (wRecalcular >= 0) wResponde = std::make_unique<TRespondeNaExecucao>(wResposta);

  TApuracaoMeses a;
  a.Titulo = "Apuração do RET";
  a.Turno = "ret";
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    TComponent wTeste(nullptr);
    auto* wOpcao = contribuicoes::TOKA_EMP_TRET1800GERMGR::CreateMgr(&wTeste, false);
    TTextoSQL wOptante("select count(*) from TEMPRESAS e where e.BDCODEMP = ");
    wOptante << wEmp << " and ";
    if (wCon.ValorSQL(wOptante.Texto() + wOpcao->GetWhereAuxSelectVariasEmp()).AsInt64Def() == 0)
      return "Empresa " + IntToStr(wEmp) + ": não é optante pelo RET (parâmetros federais): nada apurado.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* wRET = contribuicoes::TOKA_EMP_TRET1800GERMGR::CreateMgr(m.Dono, true);
    wRET->SetEmpresas({m.Empresa});
    wRET->SetRefIni(m.Referencia);
    wRET->SetRefFim(m.Referencia);
    wRET->SetPerApu(taMensal);
    wRET->Execute(m.Dono);
    if (wRET->GetRespostaRecalcular() == mrNo) {
      std::cout << m.Rotulo << ": mantida a apuração existente: o saldo de distrato desta referência foi usado "
                               "em referência posterior. Para recalcular (e depois as referências seguintes): \"escrita apurar "
                               "ret --empresa "
                << m.Empresa << " --inicio "
                << FormatDateTime("yyyy-mm-dd", EncodeDate(m.Referencia / 100, m.Referencia % 100, 1)) << " --fim "
                << prOpcoes.at("--fim") << " --recalcular sim\".\n";
      return TFimMesApuracao::Mantido;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL wTot("select count(*), sum(BDBASECALCULO), sum(BDVALOR) from OKA_EMP_TRET1800TOT where BDCODEMP = ");
    wTot << m.Empresa << " and BDREFERENCIA = " << m.Referencia;
    const auto l = wCon.ConsultaSQL(wTot.Texto());
    const int64_t wQtd = l.empty() ? 0 : l[0][0].AsInt64Def();
    std::cout << m.Rotulo << ": " << wQtd << " empreendimento(s) e código(s) de receita, base "
              << Moeda(l.empty() ? Variant() : l[0][1]) << ", RET " << Moeda(l.empty() ? Variant() : l[0][2]) << ".\n";
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração do RET: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Mantidos ? ", " + IntToStr(n.Mantidos) + " mantido(s)" : std::string())
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar efd-contribuicoes\"." : ".") << "\n";
  return n.Falhas || n.Mantidos ? cSaidaErro : 0;
}

}  // namespace apurar_ret

TComando ComandoApurarRet() {
  return {"ret",
          "Apura o RET das incorporações (registros 1800 e 1809) de cada matriz optante, mês a mês",
          {{"--empresa", "Código da empresa (matriz), ou códigos separados por vírgula", true},
           {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
           {"--fim", "Último dia do período: AAAA-MM-DD", true},
           {"--recalcular",
            "sim: recalcula o mês cujo saldo de distrato já foi usado em mês posterior; não (padrão): mantém"},
           {"--banco", cDescricaoBanco}},
          apurar_ret::Ret};
}

}  // namespace escrita::app
