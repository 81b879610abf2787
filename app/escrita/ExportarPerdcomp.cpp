// "escrita exportar perdcomp": the files the federal credit-claim program imports, for each company
// given, of one kind (exported goods, IPI credit, withholdings, Reintegra) and a quarter, the year or
// a month. The export writes into a work folder beside them; the files take their places together
// at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "export/federal/uExportacaoPerdcompMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_perdcomp {

// A reference AAAAMM of option prOpcao.
int LeReferencia(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  const std::string t = Trim(prOpcoes.at(prOpcao));
  int v = 0;
  if (t.size() != 6 || !TryStrToInt(t, v) || v % 100 < 1 || v % 100 > 12 || v / 100 < 2000)
    throw EUsoComando("Referência inválida em " + prOpcao + ": \"" + t + "\" (AAAAMM).");
  return v;
}

int Perdcomp(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  int wTipo = -1;
  const std::string wTextoTipo = Trim(prOpcoes.at("--tipo"));
  if (!TryStrToInt(wTextoTipo, wTipo) || wTipo < 0 || wTipo > 6 || wTextoTipo.size() != 1)
    throw EUsoComando("Valor de --tipo inválido: \"" + wTextoTipo + "\" (0 a 6).");
  const bool wMensal = wTipo == 2 || wTipo == 5;
  const TDateTime wData = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  int wTrimestre = 4;
  if (!wMensal) {
    const std::string t = prOpcoes.count("--trimestre") ? Trim(prOpcoes.at("--trimestre")) : std::string("ano");
    if (t == "ano")
      wTrimestre = 4;
    else if (t == "1" || t == "2" || t == "3" || t == "4")
      wTrimestre = StrToInt(t) - 1;
    else
      throw EUsoComando("Valor de --trimestre inválido: \"" + t + "\" (1 a 4, ou ano).");
  } else if (prOpcoes.count("--trimestre")) {
    throw EUsoComando("--trimestre não vale para os tipos mensais 2 e 5 (o mês é o de --inicio).");
  }
  int wRefIni = 0, wRefFim = 0;
  const bool wR21 = prOpcoes.count("--r21-inicio") || prOpcoes.count("--r21-fim");
  if (wR21) {
    if (wTipo != 1) throw EUsoComando("--r21-inicio e --r21-fim valem só para o tipo 1 (crédito de IPI).");
    if (!prOpcoes.count("--r21-inicio") || !prOpcoes.count("--r21-fim"))
      throw EUsoComando("Informe --r21-inicio e --r21-fim (AAAAMM) para o registro R21.");
    wRefIni = LeReferencia(prOpcoes, "--r21-inicio");
    wRefFim = LeReferencia(prOpcoes, "--r21-fim");
    if (wRefFim < wRefIni) throw EUsoComando("Referências do R21 inválidas: o início vem depois do fim.");
  }
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "PERDCOMP.TXT").string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  const TPastaTrabalho wTrabalho((wPasta / "perdcomp").string());
  TDialogosGuardados wMensagens;
  std::vector<std::string> wFeitos;
  int wLinhas = 0, wFalhas = 0, wSemArquivo = 0;
  for (int wEmp : wEmpresas) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    // Each company in a folder of its own: two companies may give the same file name (DCP...).
    const fs::path wPastaEmp = fs::path(wTrabalho.Caminho()) / std::to_string(wEmp);
    fs::create_directories(wPastaEmp);
    TComponent wDono(nullptr);
    auto* wEdEmp = new TEdit_Codigo_Search_KVT(&wDono);
    wEdEmp->SetValor(wEmp);
    auto* wEdIni = EditData(&wDono, wData);
    auto* wEdPasta = EditTexto(&wDono, wPastaEmp.string());
    auto* wLista = new TInconsistencias_KVT(&wDono);
    auto* wExp = TExportacaoPerdcompMGR::CreateMgr(&wDono);
    wExp->SetCodEmp(wEdEmp);
    wExp->SetDataIni(wEdIni);
    wExp->SetArquivo(wEdPasta);
    wExp->SetInconsistencias_KVT(wLista);
    wExp->TipoExp = wTipo;
    wExp->Trimestre = wTrimestre;
    wExp->R21 = wR21;
    wExp->RefIni = wRefIni;
    wExp->RefFim = wRefFim;
    wMensagens.Mensagens.clear();
    wExp->Execute();
    SaiSeInterrompido("nenhum arquivo gravado.");
    for (const std::string& l : wLista->LinhasExibicao())
      std::cout << "Empresa " << wEmp << ": " << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
    if (!wExp->GetErro().empty()) {
      std::cout << "Empresa " << wEmp << ": não exportada: " << wExp->GetErro() << "\n";
      ++wFalhas;
      continue;
    }
    if (!wExp->GetArquivosComErro().empty()) ++wFalhas;
    if (wExp->GetArquivosGravados().empty() && wExp->GetArquivosComErro().empty()) {
      std::cout << "Empresa " << wEmp << ": nenhum documento no período, nenhum arquivo.\n";
      ++wSemArquivo;
    }
    wLinhas += wExp->GetLinhas();
    for (const std::string& a : wExp->GetArquivosGravados()) wFeitos.push_back(a);
  }
  AntesDePublicar();
  size_t wGravados = 0;
  std::vector<std::string> wNomes;
  for (const std::string& a : wFeitos) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    bool wRepetido = false;
    for (const auto& n : wNomes) wRepetido = wRepetido || n == wPara.filename().string();
    if (wRepetido) {
      std::cout << "PER/DCOMP: " << wPara.string()
                << " não gravado: outra empresa da execução dá o mesmo nome; exporte-as separadamente.\n";
      ++wFalhas;
      continue;
    }
    wNomes.push_back(wPara.filename().string());
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << "PER/DCOMP: não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      ++wFalhas;
      continue;
    }
    ++wGravados;
    std::cout << "PER/DCOMP: " << wPara.string() << " gravado.\n";
  }
  std::cout << "PER/DCOMP tipo " << wTipo << ": " << wGravados << " arquivo(s) gravado(s), " << wLinhas
            << " registro(s); empresas sem arquivo: " << wSemArquivo << "; falhas: " << wFalhas << ".\n";
  return wFalhas == 0 ? 0 : cSaidaErro;
}

}  // namespace exportar_perdcomp

TComando ComandoExportarPerdcomp() {
  return {"perdcomp",
          "Grava os arquivos de importação do PER/DCOMP de cada empresa dada: 0 notas de exportação (A1 a A4), "
          "1 crédito de IPI (R11 a R13, R21), 2 INSS retido (S13), 3 IRRF retido (R29), 4 CSLL retida (R36), "
          "5 IRRF mensal 3280/0588 (R42), 6 Reintegra (S28 a S33)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--tipo", "Tipo da exportação: 0 a 6", true},
           {"--inicio", std::string("Uma data do ano (tipos 0, 1, 3, 4, 6) ou do mês (tipos 2 e 5): ") + cFormatoData,
            true},
           {"--trimestre", "1 a 4, ou ano (padrão: ano); não vale para os tipos 2 e 5"},
           {"--r21-inicio", "Tipo 1: primeira referência da apuração do IPI no R21, AAAAMM"},
           {"--r21-fim", "Tipo 1: última referência da apuração do IPI no R21, AAAAMM"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_perdcomp::Perdcomp};
}

}  // namespace escrita::app
