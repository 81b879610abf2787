// The run every state declaration command shares, one company and month at a time. "apurar" generates
// the worksheet of each company of the declaration's state and month of the period by the plan of the
// company's state parameters: one transaction per company and month, so that a failure or Ctrl-C leaves
// that month as it was. "exportar" writes the file of each company and month into a work folder beside
// its place; the files take their places together at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"
#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace declaracoes {

// One file of the run: its place, its work folder and the file written there.
struct TArquivoMensal {
  int Empresa = 0;
  int Referencia = 0;
  std::string Saida;
  std::unique_ptr<TPastaTrabalho> Trabalho;
  std::string Feito;
};

}  // namespace declaracoes

bool GeraMesEstadual(TApuracao_Padrao_MGR& prGeracao, TMesApuracao& prMes, bool prRetificadora,
                     const std::function<void(TCheckBox*)>& prCaixaRetificadora) {
  prGeracao.SetEmpresas({prMes.Empresa});
  prGeracao.SetRefIni(prMes.Referencia);
  prGeracao.SetRefFim(prMes.Referencia);
  prGeracao.SetPerApu(taMensal);
  prGeracao.SetInconsistencia(prMes.Lista);
  auto* wCaixa = new TCheckBox(prMes.Dono);
  wCaixa->SetChecked(prRetificadora);
  prCaixaRetificadora(wCaixa);
  prGeracao.Execute(prMes.Dono);
  if (!prGeracao.GetRollBackExecucao()) return false;
  for (const std::string& l : prMes.Lista->LinhasExibicao()) std::cout << l << "\n";
  return true;
}

int ApuraPorEmpresaMes(const TValoresOpcoes& prOpcoes, const TApuracaoEstadual& prApuracao) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da " + prApuracao.Nome;
  a.Turno = prApuracao.Turno;
  a.AnoMinimo = 2000;
  a.Empresa = [&](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != prApuracao.UF)
      return "Empresa " + IntToStr(wEmp) + " não é " + prApuracao.NomeEstado + " (estado \"" + wUF + "\"): a " +
             prApuracao.Nome + " é só das empresas " + prApuracao.DoEstado + "; não apurada.";
    if (!prApuracao.CampoPlano.empty()) {
      TTextoSQL w("select first 1 P.");
      w.Identificador(prApuracao.CampoPlano) << " from ";
      w.Identificador("OKA_BASE_TEMPPAREST" + prApuracao.UF) << " P where P.BDCODEMP = " << wEmp << " and P.";
      w.Identificador(prApuracao.CampoPlano) << " > 0 order by P.BDREFEMP desc";
      if (wCon.ValorSQL(w.Texto()).AsInt64Def() <= 0)
        return "Empresa " + IntToStr(wEmp) + " sem plano da " + prApuracao.Nome + " nos parâmetros " +
               prApuracao.DoEstado + "; não apurada. Use \"escrita empresa gia-estadual --codigo " + IntToStr(wEmp) +
               " --uf " + prApuracao.UF + " --desde AAAAMM --plano N\".";
    }
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    TGIADIME_GERADA_PADRAOMGR* g = prApuracao.Cria(m.Dono);
    if (GeraMesEstadual(*g, m, wRetificadora, [g](TCheckBox* c) { g->SetRetificadora(c); })) {
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da " << prApuracao.Nome
                << " não configuradas no plano on-line da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = prApuracao.Apurado;
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da " << prApuracao.Nome << ": " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar " + prApuracao.Turno + "\"." : std::string("."))
            << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

int ExportaPorEmpresaMes(const TValoresOpcoes& prOpcoes, const TExportacaoMensal& prExportacao) {
  namespace fs = std::filesystem;
  using declaracoes::TArquivoMensal;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  // Every target is checked before any work.
  std::vector<TArquivoMensal> wArquivos;
  for (int e : wEmpresas)
    for (int r : wRefs)
      wArquivos.push_back({e, r, VerificaArquivoSaida((wPasta / prExportacao.NomeArquivo(e, r)).string()), nullptr, {}});
  TConexaoComando wCon(prOpcoes, wEmpresas);

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  wBarra->setProcessCaption("Exportando " + prExportacao.Nome + ", aguarde...");
  wBarra->setPrimaryMaxProgress(static_cast<int>(wArquivos.size()));
  int wFeitos = 0;
  std::vector<std::string> wRecusas;
  for (TArquivoMensal& a : wArquivos) {
    wBarra->setPrimaryStatusLabel("Empresa: " + IntToStr(a.Empresa) + " Referência: " + giasp::Mes(a.Referencia));
    if (wBarra->getCancel()) {
      wBarra->Finalize();
      throw EInterrompido("nenhum arquivo gravado.");
    }
    a.Trabalho = std::make_unique<TPastaTrabalho>(a.Saida);
    TResultadoMensal x;
    try {
      x = prExportacao.Exporta(a.Empresa, a.Referencia, a.Trabalho->Caminho(),
                               [&] { return wBarra->getCancel() || PontoInterrupcao(); });
    } catch (const Exception& e) {
      wRecusas.push_back("Empresa " + IntToStr(a.Empresa) + ", " + giasp::Mes(a.Referencia) + ": " + e.Message());
    }
    SaiSeInterrompido("nenhum arquivo gravado.");
    for (const std::string& r : x.Recusas) wRecusas.push_back(r);
    for (const std::string& r : x.Avisos) std::cout << r << "\n";
    if (x.Arquivos.size() == 1) a.Feito = x.Arquivos.front();
    wBarra->setPrimaryStatusProgress(++wFeitos);
  }
  wBarra->Finalize();
  AntesDePublicar();
  size_t wGravados = 0;
  for (TArquivoMensal& a : wArquivos) {
    if (a.Feito.empty()) continue;
    std::string wErro;
    if (PublicaArquivo(a.Feito, a.Saida, wErro)) {
      ++wGravados;
      std::cout << prExportacao.Nome << " da empresa " << a.Empresa << ", " << giasp::Mes(a.Referencia) << ": "
                << a.Saida << " gravado.\n";
    } else {
      wRecusas.push_back("Empresa " + IntToStr(a.Empresa) + ", " + giasp::Mes(a.Referencia) + ": não foi possível gravar " +
                         a.Saida + " (" + wErro + ").");
    }
    a.Trabalho.reset();
  }
  for (const std::string& r : wRecusas) std::cout << r << "\n";
  std::cout << prExportacao.Nome << ": " << wGravados << " arquivo(s) gravado(s) de " << wArquivos.size()
            << " empresa(s) e mês(es)"
            << (wRecusas.empty() ? std::string() : ", " + IntToStr(static_cast<int>(wRecusas.size())) + " recusado(s)")
            << ".\n";
  return wRecusas.empty() && wGravados == wArquivos.size() ? 0 : cSaidaErro;
}

TResultadoMensal ExportaMesGIA(TExportacao_GIA_Padrao_MGR& prExportacao, int prEmp, int prRef,
                               const std::string& prPasta, std::function<bool()> prCancelado) {
  prExportacao.SetCaminho(prPasta);
  prExportacao.SetListEmpresasExpBlocoP({IntToStr(prEmp)});
  prExportacao.SetReferenciaInicial(prRef);
  prExportacao.SetReferenciaFinal(prRef);
  prExportacao.SetCancelado(std::move(prCancelado));
  prExportacao.Exportar();
  return TResultadoMensal{prExportacao.Arquivos(), prExportacao.Recusas(), prExportacao.Avisos()};
}

}  // namespace escrita::app
