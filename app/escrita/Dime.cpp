// The DIME commands of the command-line host. "apurar dime" generates, for each company of Santa
// Catarina and month of the period, the DIME worksheet of the company's plan (its Santa Catarina
// parameters or registration, else the plan delivered with the database) with the obligations to
// pay of its quadro 12: one transaction per company and month, so that a failure or Ctrl-C leaves
// that month as it was. "exportar dime" writes the DIME file of each company and month from its
// worksheet; without the published record layout at hand it refuses before writing anything.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/estaduais/uExportacao_DIME_MGR.h"
#include "export/estaduais/uOKA_EMP_TDIMESCGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace dime {

int Apurar(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  TConexaoComando wCon(prOpcoes, wEmpresas);

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  wBarra->setProcessCaption("Apuração da DIME");
  wBarra->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size() * wRefs.size()));
  int wFeitos = 0, wFalhas = 0;
  for (int wEmp : wEmpresas) {
    const std::string wUF = giasp::EstadoEmpresa(wCon.Con, wEmp);
    if (wUF != "SC") {
      std::cout << "Empresa " << wEmp << " não é de Santa Catarina (estado \"" << wUF
                << "\"): a DIME é só das empresas de SC; não apurada.\n";
      wFalhas += static_cast<int>(wRefs.size());
      continue;
    }
    for (int wRef : wRefs) {
      const std::string wRotulo = "Empresa " + IntToStr(wEmp) + ", " + giasp::Mes(wRef);
      wBarra->setPrimaryStatusLabel(wRotulo);
      auto wCancelada = [&] {
        wBarra->Finalize();
        throw EInterrompido("os meses já apurados ficam gravados; " + wRotulo + " e os seguintes ficaram como estavam.");
      };
      if (wBarra->getCancel()) wCancelada();
      TComponent wRun(nullptr);
      auto* wLista = new TInconsistencias_KVT(&wRun);
      try {
        TEscopoTransacao wTransacao(wCon.Con);
        auto* g = TOKA_EMP_TDIMESCGERMGR::CreateMGR(&wRun, true, true);
        g->SetEmpresas({wEmp});
        g->SetRefIni(wRef);
        g->SetRefFim(wRef);
        g->SetPerApu(taMensal);
        g->SetInconsistencia(wLista);
        auto* wCaixa = new TCheckBox(&wRun);
        wCaixa->SetChecked(wRetificadora);
        g->SetRetificadora(wCaixa);
        g->Execute(&wRun);
        if (g->GetRollBackExecucao()) {
          for (const std::string& l : wLista->LinhasExibicao()) std::cout << l << "\n";
          std::cout << wRotulo << ": não apurada: o plano da DIME ou as contas da contabilização on-line da empresa "
                                  "estão incompletos.\n";
          ++wFalhas;
          continue;
        }
        if (wBarra->getCancel() || PontoInterrupcao("confirmacao")) wCancelada();
        wTransacao.Commit();
      } catch (const EInterrompido&) {
        throw;
      } catch (const Exception& e) {
        std::cout << wRotulo << ": não apurada: " << e.Message() << "\n";
        ++wFalhas;
        continue;
      }
      ++wFeitos;
      wBarra->setPrimaryStatusProgress(wFeitos + wFalhas);
      for (const std::string& l : wLista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
      TTextoSQL c("select (select count(*) from OKA_EMP_TDIMESCGERREG R where R.BDCODEMP = E.BDCODEMP and "
                  "R.BDCODPERIODO = 7 and R.BDREFERENCIA = E.BDREFERENCIA), (select count(*) from "
                  "TOL_OKA_EMP_TDIMEQ12_E116 T where T.BDCODEMP = E.BDCODEMP and T.BDCODPERIODO = 7 and "
                  "T.BDREFERENCIA = E.BDREFERENCIA) from OKA_EMP_TDIMESCGER E where E.BDCODEMP = ");
      c << wEmp << " and E.BDCODPERIODO = 7 and E.BDREFERENCIA = " << wRef;
      const auto r = wCon.Con.ConsultaSQL(c.Texto());
      const long long wCampos = r.empty() ? 0 : r[0][0].AsInt64Def(), wObrig = r.empty() ? 0 : r[0][1].AsInt64Def();
      std::cout << wRotulo << ": DIME apurada, " << wCampos << " campo(s), " << wObrig
                << " obrigação(ões) a recolher (E116)." << std::endl;
    }
  }
  wBarra->Finalize();
  MarcaTrabalhoConcluido();
  std::cout << "Apuração da DIME: " << wFeitos << " mês(es) apurado(s)"
            << (wFalhas ? ", " + IntToStr(wFalhas) + " não apurado(s)" : std::string())
            << (wFeitos ? ". Próximo passo: \"escrita exportar dime\"." : ".") << "\n";
  return wFalhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  // Every target is checked before any work.
  for (int e : wEmpresas)
    for (int r : wRefs) VerificaArquivoSaida((wPasta / TExportacao_DIME_MGR::NomeArquivo(e, r)).string());
  TConexaoComando wCon(prOpcoes, wEmpresas);
  std::vector<std::string> wRecusas;
  for (int e : wEmpresas)
    for (int r : wRefs) {
      TTextoSQL c("select count(*) from OKA_EMP_TDIMESCGER where BDCODEMP = ");
      c << e << " and BDCODPERIODO = 7 and BDREFERENCIA = " << r;
      if (wCon.Con.ValorSQL(c.Texto()).AsInt64Def() == 0)
        wRecusas.push_back("Empresa " + IntToStr(e) + ", " + giasp::Mes(r) +
                           ": sem apuração da DIME; rode antes \"escrita apurar dime\".");
    }
  int wGravados = 0;
  if (wRecusas.empty()) {
    for (int e : wEmpresas)
      for (int r : wRefs) {
        TComponent wRun(nullptr);
        TGeradorExportacao_KVT wGerador;  // no layout of the DIME records at hand
        wGerador.SetPastaPadrao(wPasta.string());
        auto* x = TExportacao_DIME_MGR::CreateMgr(&wRun);
        x->SetGeradorExportacao(&wGerador);
        x->SetEmpresa(e);
        x->SetReferenciaInicial(r);
        x->SetReferenciaFinal(r);
        try {
          if (x->Exportar()) {
            ++wGravados;
            std::cout << "DIME da empresa " << e << ", " << giasp::Mes(r) << ": "
                      << (wPasta / TExportacao_DIME_MGR::NomeArquivo(e, r)).string() << " gravado.\n";
          }
        } catch (const Exception& ex) {
          wRecusas.push_back("Empresa " + IntToStr(e) + ", " + giasp::Mes(r) + ": " + ex.Message() +
                             "; nenhum arquivo gravado, a apuração fica como está.");
        }
      }
  }
  for (const std::string& l : wRecusas) std::cout << l << "\n";
  const size_t wTotal = wEmpresas.size() * wRefs.size();
  std::cout << "DIME: " << wGravados << " arquivo(s) gravado(s) de " << wTotal << " empresa(s) e mês(es)"
            << (wRecusas.empty() ? std::string() : ", " + IntToStr(static_cast<int>(wRecusas.size())) + " recusado(s)")
            << ".\n";
  return wRecusas.empty() && static_cast<size_t>(wGravados) == wTotal ? 0 : cSaidaErro;
}

}  // namespace dime

TComando ComandoApurarDime() {
  return {"dime",
          "Apura a DIME de cada empresa de Santa Catarina, mês a mês, pelo plano da DIME da empresa (o padrão do "
          "banco quando ela não tem um), com as obrigações a recolher do quadro 12",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A DIME retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          dime::Apurar};
}

TComando ComandoExportarDime() {
  return {"dime",
          "Grava o arquivo da DIME de cada empresa e mês apurado (DIMESC_nnnnnn_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          dime::Exportar};
}

}  // namespace escrita::app
