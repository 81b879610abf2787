// The GIA-SP commands of the command-line host. "apurar gia-sp" generates, for each company and month
// of the period, the São Paulo GIA worksheet of the company's plan (its São Paulo parameters, else the
// plan delivered with the database): one transaction per company and month, so that a failure or
// Ctrl-C leaves that month as it was. "exportar gia-sp" writes the GIA-SP file of each company and
// month from its worksheet into a work folder beside its place; the files take their places together
// at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIASP_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIASPGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giasp {

std::string Mes(int prRef) { return PadLeft(IntToStr(prRef % 100), 2, '0') + "/" + IntToStr(prRef / 100); }

// The period of --inicio and --fim.
void LePeriodo(const TValoresOpcoes& prOpcoes, TDateTime& prIni, TDateTime& prFim) {
  prIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  prFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (prFim < prIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
}

// The database of the options as the process's connection while the object lives.
struct TConexaoGiaSp {
  TConexaoBanco Con;
  TConexaoGiaSp(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas) {
    ConectaBancoAtual(Con, prOpcoes);
    TConexaoBanco::DefineAtual(&Con);
    ConfereEmpresas(Con, prEmpresas);
  }
  ~TConexaoGiaSp() { TConexaoBanco::DefineAtual(nullptr); }
};

// The state of a company (its city's, else its own), "" when it has none.
std::string EstadoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w(
      "select U.BDSIGLAUF from TEMPRESAS E left join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TUF U on "
      "(U.BDCODUF = coalesce(C.BDCODUF, E.BDCODUF)) where E.BDCODEMP = ");
  w << prEmp;
  return Trim(prCon.ValorSQL(w.Texto()).AsStringDef());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da GIA-SP";
  a.Turno = "gia-sp";
  a.AnoMinimo = 2000;
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = EstadoEmpresa(wCon, wEmp);
    if (wUF == "SP") return std::string();
    return "Empresa " + IntToStr(wEmp) + " não é de São Paulo (estado \"" + wUF +
           "\"): a GIA-SP é só das empresas de SP; não apurada.";
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIASPGERMGR::CreateMgr(m.Dono, true);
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
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da GIA-SP não configuradas no plano on-line "
                               "da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select count(distinct BDPREFIXONAT), coalesce(sum(BDVALOR), 0) from OKA_EMP_TGIASPGERNAT N where "
                "N.BDCODEMP = ");
    c << m.Empresa << " and N.BDCODPERIODO = 7 and N.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-SP apurada, " << r[0][0].AsInt64Def() << " CFOP(s)." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da GIA-SP: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar gia-sp\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

// One file of the run: its place, its work folder and the file written there.
struct TArquivoGiaSp {
  int Empresa = 0;
  int Referencia = 0;
  std::string Saida;
  std::unique_ptr<TPastaTrabalho> Trabalho;
  std::string Feito;
};

int Exportar(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  LePeriodo(prOpcoes, wIni, wFim);
  const std::vector<int> wRefs = MesesDoPeriodo(wIni, wFim);
  const fs::path wPasta = fs::absolute(prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string("."));
  // Every target is checked before any work.
  std::vector<TArquivoGiaSp> wArquivos;
  for (int e : wEmpresas)
    for (int r : wRefs)
      wArquivos.push_back({e, r, VerificaArquivoSaida((wPasta / TExportacao_GIASP_MGR::NomeArquivo(e, r)).string()),
                           nullptr, {}});
  TConexaoGiaSp wCon(prOpcoes, wEmpresas);

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  wBarra->setProcessCaption("Exportando GIA/SP, aguarde...");
  wBarra->setPrimaryMaxProgress(static_cast<int>(wArquivos.size()));
  int wFeitos = 0;
  std::vector<std::string> wRecusas;
  for (TArquivoGiaSp& a : wArquivos) {
    wBarra->setPrimaryStatusLabel("Empresa: " + IntToStr(a.Empresa) + " Referência: " + Mes(a.Referencia));
    if (wBarra->getCancel()) {
      wBarra->Finalize();
      throw EInterrompido("nenhum arquivo gravado.");
    }
    a.Trabalho = std::make_unique<TPastaTrabalho>(a.Saida);
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIASP_MGR::CreateMgr(&wRun);
    x->SetCaminho(a.Trabalho->Caminho());
    x->SetListEmpresasExpBlocoP({IntToStr(a.Empresa)});
    x->SetReferenciaInicial(a.Referencia);
    x->SetReferenciaFinal(a.Referencia);
    x->SetCancelado([&] { return wBarra->getCancel() || PontoInterrupcao(); });
    try {
      x->Exportar();
    } catch (const Exception& e) {
      wRecusas.push_back("Empresa " + IntToStr(a.Empresa) + ", " + Mes(a.Referencia) + ": " + e.Message());
    }
    SaiSeInterrompido("nenhum arquivo gravado.");
    for (const std::string& r : x->Recusas()) wRecusas.push_back(r);
    if (x->Arquivos().size() == 1) a.Feito = x->Arquivos().front();
    wBarra->setPrimaryStatusProgress(++wFeitos);
  }
  wBarra->Finalize();
  AntesDePublicar();
  size_t wGravados = 0;
  for (TArquivoGiaSp& a : wArquivos) {
    if (a.Feito.empty()) continue;
    std::string wErro;
    if (PublicaArquivo(a.Feito, a.Saida, wErro)) {
      ++wGravados;
      std::cout << "GIA-SP da empresa " << a.Empresa << ", " << Mes(a.Referencia) << ": " << a.Saida << " gravado.\n";
    } else {
      wRecusas.push_back("Empresa " + IntToStr(a.Empresa) + ", " + Mes(a.Referencia) + ": não foi possível gravar " +
                         a.Saida + " (" + wErro + ").");
    }
    a.Trabalho.reset();
  }
  for (const std::string& r : wRecusas) std::cout << r << "\n";
  std::cout << "GIA-SP: " << wGravados << " arquivo(s) gravado(s) de " << wArquivos.size() << " empresa(s) e mês(es)"
            << (wRecusas.empty() ? std::string() : ", " + IntToStr(static_cast<int>(wRecusas.size())) + " recusado(s)")
            << ".\n";
  return wRecusas.empty() && wGravados == wArquivos.size() ? 0 : cSaidaErro;
}

}  // namespace giasp

TComando ComandoApurarGiaSp() {
  return {"gia-sp",
          "Apura a GIA-SP de cada empresa de São Paulo, mês a mês, pelo plano da GIA-SP da empresa (o padrão do banco "
          "quando ela não tem um)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giasp::Apurar};
}

TComando ComandoExportarGiaSp() {
  return {"gia-sp",
          "Grava o arquivo pré-formatado da GIA-SP de cada empresa e mês apurado (GIASP_nnnnnn_AAAAMM.PRF)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giasp::Exportar};
}

}  // namespace escrita::app
