// The DAPI commands of the command-line host. "apurar dapi" generates, for each company of Minas
// Gerais and month of the period, the DAPI worksheet of the plan of the company's MG parameters with
// its automatic 070 occurrences: one transaction per company and month, so that a failure or Ctrl-C
// leaves that month as it was. "exportar dapi" writes the DAPI file of each company and month from its
// worksheet and occurrences into a work folder beside its place; the files take their places together
// at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAMG_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace dapi {

// The database of the options as the process's connection while the object lives.
struct TConexaoDapi {
  TConexaoBanco Con;
  TConexaoDapi(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas) {
    ConectaBancoAtual(Con, prOpcoes);
    TConexaoBanco::DefineAtual(&Con);
    ConfereEmpresas(Con, prEmpresas);
  }
  ~TConexaoDapi() { TConexaoBanco::DefineAtual(nullptr); }
};

// The DAPI plan of a company's MG parameters (0: none).
int PlanoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select first 1 P.BDCODCONFGIAMG from OKA_BASE_TEMPPARESTMG P where P.BDCODEMP = ");
  w << prEmp << " and P.BDCODCONFGIAMG > 0 order by P.BDREFEMP desc";
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da DAPI";
  a.Turno = "dapi";
  a.AnoMinimo = 2000;
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != "MG")
      return "Empresa " + IntToStr(wEmp) + " não é de Minas Gerais (estado \"" + wUF +
             "\"): a DAPI é só das empresas de MG; não apurada.";
    if (PlanoEmpresa(wCon, wEmp) <= 0)
      return "Empresa " + IntToStr(wEmp) + " sem plano da DAPI nos parâmetros de MG; não apurada.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIAMGGERMGR::CreateMgr(m.Dono, true);
    g->SetEmpresas({m.Empresa});
    g->SetRefIni(m.Referencia);
    g->SetRefFim(m.Referencia);
    g->SetPerApu(taMensal);
    g->SetInconsistencia(m.Lista);
    auto* wCaixa = new TCheckBox(m.Dono);
    wCaixa->SetChecked(wRetificadora);
    g->SetRetificadora(wCaixa);
    g->Execute(m.Dono);
    if (g->GetRollBackExecucao()) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da DAPI não configuradas no plano on-line "
                               "da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIAMGGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG T where "
                "T.BDCODEMP = G.BDCODEMP and T.BDCODPERIODO = 7 and T.BDREFERENCIA = G.BDREFERENCIA) from "
                "OKA_EMP_TGIAMGGER G where G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": DAPI apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def()) << " valor(es), "
              << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " ocorrência(s) 070 automática(s)." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da DAPI: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar dapi\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

}  // namespace dapi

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

int ExportaPorEmpresaMes(const TValoresOpcoes& prOpcoes, const TExportacaoMensal& prExportacao) {
  namespace fs = std::filesystem;
  using declaracoes::TArquivoMensal;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  const fs::path wPasta = fs::absolute(prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string("."));
  // Every target is checked before any work.
  std::vector<TArquivoMensal> wArquivos;
  for (int e : wEmpresas)
    for (int r : wRefs)
      wArquivos.push_back({e, r, VerificaArquivoSaida((wPasta / prExportacao.NomeArquivo(e, r)).string()), nullptr, {}});
  dapi::TConexaoDapi wCon(prOpcoes, wEmpresas);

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

namespace dapi {

int Exportar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TExportacaoMensal w;
  w.Nome = "DAPI";
  w.NomeArquivo = TExportacao_GIAMG_MGR::NomeArquivo;
  w.Exporta = [&](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIAMG_MGR::CreateMgr(&wRun);
    x->SetCaminho(prPasta);
    x->SetListEmpresasExpBlocoP({IntToStr(prEmp)});
    x->SetReferenciaInicial(prRef);
    x->SetReferenciaFinal(prRef);
    x->SetRetificadora(wRetificadora);
    x->SetCancelado(std::move(prCancelado));
    x->Exportar();
    return TResultadoMensal{x->Arquivos(), x->Recusas(), x->Avisos()};
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace dapi

TComando ComandoApurarDapi() {
  return {"dapi",
          "Apura a DAPI de cada empresa de Minas Gerais, mês a mês, pelo plano da DAPI dos parâmetros de MG da empresa",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A DAPI retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          dapi::Apurar};
}

TComando ComandoExportarDapi() {
  return {"dapi",
          "Grava o arquivo da DAPI de cada empresa e mês apurado (DAPIMG_nnnnnn_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A DAPI retifica uma já entregue", false, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          dapi::Exportar};
}

}  // namespace escrita::app
