// The month loop every "apurar" command runs (see Comandos.h): companies and months, the turn of
// each month, its transaction, Ctrl-C and the month's line on failure.

#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

std::vector<int> MesesDoPeriodo(TDateTime prIni, TDateTime prFim) {
  std::vector<int> w;
  for (int r = DateToRef(prIni); r <= DateToRef(prFim); r = r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1)
    w.push_back(r);
  return w;
}

TContagemApuracao ApuraMeses(const TValoresOpcoes& prOpcoes, const TApuracaoMeses& prApuracao) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), prApuracao.AnoMinimo);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), prApuracao.AnoMinimo);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);

  TConexaoComando wConexao(prOpcoes, wEmpresas, "nada foi apurado.");
  TConexaoBanco& wCon = wConexao.Con;
  if (prApuracao.Prepara) prApuracao.Prepara(wCon);
  // A month is assessed by one run at a time: a second run waits for the first and then replaces it.
  TVezExecucao wVez(wCon.Banco());

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  wBarra->setProcessCaption(prApuracao.Titulo);
  wBarra->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size() * wRefs.size()));
  TContagemApuracao n;
  for (int wEmp : wEmpresas) {
    if (GravacaoBancoFalhou()) break;
    if (prApuracao.Empresa)
      if (const std::string wRecusa = prApuracao.Empresa(wCon, wEmp); !wRecusa.empty()) {
        std::cout << wRecusa << "\n";
        n.Falhas += static_cast<int>(wRefs.size());
        continue;
      }
    for (int wRef : wRefs) {
      TComponent wRun(nullptr);
      TMesApuracao m;
      m.Empresa = wEmp;
      m.Referencia = wRef;
      m.Rotulo = "Empresa " + IntToStr(wEmp) + ", " + PadLeft(IntToStr(wRef % 100), 2, '0') + "/" + IntToStr(wRef / 100);
      m.Dono = &wRun;
      m.Lista = new TInconsistencias_KVT(&wRun);
      wBarra->setPrimaryStatusLabel(m.Rotulo);
      // Ctrl-C: the months committed stay, this one rolls back with its scope.
      auto wCancelada = [&] {
        wBarra->Finalize();
        throw EInterrompido("os meses já apurados ficam gravados; " + m.Rotulo + " e os seguintes ficaram como estavam.");
      };
      if (wBarra->getCancel() || (prApuracao.PontoAntesDoMes && PontoInterrupcao(prApuracao.PontoAntesDoMes)))
        wCancelada();
      auto wLinhas = [&] {
        for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
      };
      if (!prApuracao.Turno.empty()) EsperaVezApuracao(wVez, prApuracao.Turno, wEmp, wRef);
      TFimMesApuracao wFim = TFimMesApuracao::NaoApurado;
      try {
        std::unique_ptr<TEscopoTransacao> wTransacao;
        if (prApuracao.Transacao) wTransacao = std::make_unique<TEscopoTransacao>(wCon);
        wFim = prApuracao.Mes(wCon, m);
        if (wFim == TFimMesApuracao::Apurado && wTransacao) {
          // Interrupted meanwhile: the month rolls back with its scope.
          if (wBarra->getCancel() || PontoInterrupcao("confirmacao")) wCancelada();
          wTransacao->Commit();
        }
      } catch (const EInterrompido&) {
        throw;
      } catch (const Exception& e) {
        // A failure of work Ctrl-C stopped is the interruption, not the month's fault.
        if (InterrupcaoPendente()) wCancelada();
        wLinhas();
        std::cout << m.Rotulo << ": não apurada: " << TextoFalhaBancoUmaLinha(e.what()) << "\n";
        ++n.Falhas;
        // The database's files take no more writes: the next months would meet the same.
        if (GravacaoBancoFalhou()) break;
        continue;
      }
      if (wFim == TFimMesApuracao::NaoApurado) {
        ++n.Falhas;
        continue;
      }
      if (wFim == TFimMesApuracao::Mantido) {
        ++n.Mantidos;
        continue;
      }
      ++n.Feitos;
      wBarra->setPrimaryStatusProgress(n.Feitos + n.Falhas + n.Mantidos);
      wLinhas();
      if (prApuracao.Apurado) prApuracao.Apurado(wCon, m);
    }
  }
  wBarra->Finalize();
  MarcaTrabalhoConcluido();
  return n;
}

}  // namespace escrita::app
