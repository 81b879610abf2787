// The GIA-RJ commands of the command-line host (the run of DeclaracoesEstaduais.cpp). "apurar gia-rj"
// generates, for each company of Rio de Janeiro and month of the period, the GIA-RJ worksheet of the
// plan of the company's RJ parameters (else the plan delivered with the database) with its per-nature rows and the per-state rows of quadros 21 and
// 22. "exportar gia-rj" writes the GIA-RJ file of each company and month from its worksheet, or with
// --agrupar one file of every company and month of the period (written in a work folder beside its
// place and put there at the end, so that Ctrl-C leaves none).

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/estaduais/uExportacao_GIARJ_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIARJGERDBMGR.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace giarj {

int Apurar(const TValoresOpcoes& prOpcoes) {
  TApuracaoEstadual a;
  a.Nome = "GIA-RJ";
  a.Turno = "gia-rj";
  a.UF = "RJ";
  a.NomeEstado = "do Rio de Janeiro";
  a.DoEstado = "do RJ";
  a.Cria = [](TComponent* prDono) { return TOKA_EMP_TGIARJGERMGR::CreateMgr(prDono, true); };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIARJGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select count(distinct N.BDPREFIXONAT) from "
                "OKA_EMP_TGIARJGERNAT N where N.BDCODEMP = G.BDCODEMP and N.BDCODPERIODO = 7 and N.BDREFERENCIA = "
                "G.BDREFERENCIA), (select count(distinct Q.BDCODUF) from OKA_EMP_TGIARJGERQ21 Q where Q.BDCODEMP = "
                "G.BDCODEMP and Q.BDCODPERIODO = 7 and Q.BDREFERENCIA = G.BDREFERENCIA), (select count(distinct "
                "Q.BDCODUF) from OKA_EMP_TGIARJGERQ22 Q where Q.BDCODEMP = G.BDCODEMP and Q.BDCODPERIODO = 7 and "
                "Q.BDREFERENCIA = G.BDREFERENCIA) from OKA_EMP_TGIARJGER G where G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    auto n = [&](size_t i) { return r.empty() ? 0 : r[0][i].AsInt64Def(); };
    std::cout << m.Rotulo << ": GIA-RJ apurada, " << n(0) << " valor(es), " << n(1) << " CFOP(s), " << n(2)
              << " estado(s) no quadro 21, " << n(3) << " no quadro 22." << std::endl;
  };
  return ApuraPorEmpresaMes(prOpcoes, a);
}

// Every company and month of the period in one file, named by the last month with a worksheet.
int ExportarAgrupado(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  TConexaoComando wConexao(prOpcoes, wEmpresas);
  TConexaoBanco& wCon = wConexao.Con;
  TTextoSQL u("select max(G.BDREFERENCIA) from OKA_EMP_TGIARJGER G where G.BDCODPERIODO = 7 and G.BDREFERENCIA between ");
  u << wRefs.front() << " and " << wRefs.back() << " and G.BDCODEMP in (";
  for (size_t i = 0; i < wEmpresas.size(); ++i) {
    if (i) u << ", ";
    u << wEmpresas[i];
  }
  u << ")";
  const int wUltima = static_cast<int>(wCon.ValorSQL(u.Texto()).AsInt64Def());
  if (wUltima <= 0) {
    std::cout << "Nenhuma apuração da GIA-RJ das empresas no período; rode antes \"escrita apurar gia-rj\".\n"
              << "GIA-RJ: 0 arquivo(s) gravado(s), 0 declaração(ões).\n";
    return cSaidaErro;
  }
  // The target is checked before any work.
  const std::string wSaida =
      VerificaArquivoSaida((wPasta / TExportacao_GIARJ_MGR::NomeArquivoAgrupado(wUltima)).string());
  TPastaTrabalho wTrabalho(wSaida);
  TComponent wRun(nullptr);
  auto* x = TExportacao_GIARJ_MGR::CreateMgr(&wRun);
  x->SetCaminho(wTrabalho.Caminho());
  std::vector<std::string> wLista;
  for (int e : wEmpresas) wLista.push_back(IntToStr(e));
  x->SetListEmpresasExpBlocoP(wLista);
  x->SetReferenciaInicial(wRefs.front());
  x->SetReferenciaFinal(wRefs.back());
  x->SetAgruparRegistros(true);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wRun, tspSingleProgressCancel);
  wBarra->setProcessCaption("Exportando GIA-RJ agrupada, aguarde...");
  wBarra->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size() * wRefs.size()));
  int wFeitos = 0;
  x->SetCancelado([&] {
    // Asked before each company and month.
    wBarra->setPrimaryStatusProgress(wFeitos++);
    return wBarra->getCancel() || PontoInterrupcao();
  });
  x->Exportar();
  wBarra->Finalize();
  if (wBarra->getCancel()) throw EInterrompido("nenhum arquivo gravado.");
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& a : x->Avisos()) std::cout << a << "\n";
  std::vector<std::string> wRecusas = x->Recusas();
  const int wDeclaracoes = static_cast<int>(wEmpresas.size() * wRefs.size() - wRecusas.size());
  size_t wGravados = 0;
  if (x->Arquivos().size() == 1) {
    AntesDePublicar();
    std::string wErro;
    if (PublicaArquivo(x->Arquivos().front(), wSaida, wErro)) {
      ++wGravados;
      std::cout << "GIA-RJ agrupada: " << wSaida << " gravado.\n";
    } else {
      wRecusas.push_back("Não foi possível gravar " + wSaida + " (" + wErro + ").");
    }
  }
  for (const std::string& r : wRecusas) std::cout << r << "\n";
  std::cout << "GIA-RJ: " << wGravados << " arquivo(s) gravado(s), " << (wGravados ? wDeclaracoes : 0)
            << " declaração(ões)"
            << (wRecusas.empty() ? std::string() : ", " + IntToStr(static_cast<int>(wRecusas.size())) + " recusado(s)")
            << ".\n";
  return wRecusas.empty() && wGravados == 1 ? 0 : cSaidaErro;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  if (LeSimNao(prOpcoes, "--agrupar", false)) return ExportarAgrupado(prOpcoes);
  TExportacaoMensal w;
  w.Nome = "GIA-RJ";
  w.NomeArquivo = TExportacao_GIARJ_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIARJ_MGR::CreateMgr(&wRun);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace giarj

TComando ComandoApurarGiaRj() {
  return {"gia-rj",
          "Apura a GIA-RJ de cada empresa do Rio de Janeiro, mês a mês, pelo plano da GIA-RJ dos parâmetros do RJ da "
          "empresa (o padrão do banco quando ela não tem um)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA-RJ retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giarj::Apurar};
}

TComando ComandoExportarGiaRj() {
  return {"gia-rj",
          "Grava o arquivo da GIA-RJ de cada empresa e mês apurado (GIARJ_n_AAAAMM.TXT), ou com --agrupar um só de "
          "todos (GIARJ_999999_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--agrupar", "Todas as empresas e meses num só arquivo", false, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giarj::Exportar};
}

}  // namespace escrita::app
