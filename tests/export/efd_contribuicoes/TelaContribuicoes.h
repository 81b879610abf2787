#pragma once
// The export screen of the EFD Contribuições as the tests hand it to the driver (the controls the
// host hands), and a folder of the test's own whose exported files are checked against the layout
// and the validator's content rules whenever they are read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/PastaTemporaria.h"

namespace escrita::contribuicoes::teste_contribuicoes {

namespace fs = std::filesystem;

// The export screen's controls, handed to the driver as the host hands them.
struct TTela {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas = new TEdit_Codigo_Search_KVT(&Dono);
  TEdit* Pasta = new TEdit(&Dono);
  TEdit_Date_Padrao_KVT* Ini = new TEdit_Date_Padrao_KVT(&Dono);
  TEdit_Date_Padrao_KVT* Fim = new TEdit_Date_Padrao_KVT(&Dono);
  TCheckBox_Padrao_KVT* Retificadora = new TCheckBox_Padrao_KVT(&Dono);
  TInconsistencias_KVT* Lista = new TInconsistencias_KVT(&Dono);
  TExportacaoSpedContribuicoesDBMGR* Exp = TExportacaoSpedContribuicoesDBMGR::CreateMgr(&Dono);

  TTela(const std::string& prPasta, std::vector<int> prEmpresas, TDateTime prIni) {
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(std::move(prEmpresas));
    Pasta->SetText(prPasta);
    Ini->SetData(prIni);
    Fim->SetData(DateOf(EndOfTheMonth(prIni)));
    Exp->SetCodEmp(Empresas);
    Exp->SetArquivo(Pasta);
    Exp->SetDataIni(Ini);
    Exp->SetDataFim(Fim);
    Exp->SetRetificadora(Retificadora);
    Exp->SetInconsistencia(Lista);
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : Lista->Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

struct TPasta {
  fs::path Caminho;
  // False for a test whose block M rows are stored as such, not assessed from the month's
  // documents: the content check then leaves out the M210/M610 bases against the exit lines.
  bool BlocoMDosDocumentos = true;
  TPasta() {
    Caminho = escrita::teste::PastaDoProcesso() / ("contribuicoes_teste_" +
                                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(Caminho);
    fs::create_directories(Caminho);
  }
  ~TPasta() {
    std::error_code e;
    fs::remove_all(Caminho, e);
  }
  std::string Texto() const { return Caminho.string() + "/"; }
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> w;
    for (const auto& a : fs::directory_iterator(Caminho)) w.push_back(a.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
  // The bytes of a file; an exported file is checked against the layout and its content rules on
  // every read.
  std::string Le(const std::string& prNome) const {
    std::ifstream f(Caminho / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    if (prNome.rfind("SPED_CONTRIBUICOES_", 0) == 0) {
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(s.str()), std::vector<std::string>{}) << prNome;
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(s.str(), BlocoMDosDocumentos), std::vector<std::string>{})
          << prNome;
    }
    return s.str();
  }
};

// The lines (without CR LF) of a file's bytes.
inline std::vector<std::string> LinhasDe(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t wIni = 0;
  while (wIni < prBytes.size()) {
    size_t wFim = prBytes.find("\r\n", wIni);
    if (wFim == std::string::npos) wFim = prBytes.size();
    w.push_back(prBytes.substr(wIni, wFim - wIni));
    wIni = wFim + 2;
  }
  return w;
}

// The lines of register prRegistro (its code followed by "|").
inline std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prRegistro) {
  std::vector<std::string> w;
  for (const std::string& l : prLinhas)
    if (l.rfind("|" + prRegistro + "|", 0) == 0) w.push_back(l);
  return w;
}

// One run of the export screen for prEmpresas and the month of prIni, its options set by prAjusta
// before it runs; the files' lines by company, in the order of the file names (each file checked
// against the layout as it is read). Every dialog is answered with OK.
template <class TAjuste>
std::vector<std::vector<std::string>> Exporta(std::vector<int> prEmpresas, TDateTime prIni, TAjuste prAjusta,
                                              std::vector<std::string>* prMensagens = nullptr) {
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  wResp.SetOkAutomatico(true);
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), std::move(prEmpresas), prIni);
  prAjusta(t);
  t.Exp->Execute();
  if (prMensagens) *prMensagens = t.Mensagens();
  std::vector<std::vector<std::string>> w;
  for (const std::string& a : wPasta.Arquivos()) w.push_back(LinhasDe(wPasta.Le(a)));
  return w;
}
inline std::vector<std::vector<std::string>> Exporta(std::vector<int> prEmpresas, TDateTime prIni,
                                                     std::vector<std::string>* prMensagens = nullptr) {
  return Exporta(std::move(prEmpresas), prIni, [](TTela&) {}, prMensagens);
}

}  // namespace escrita::contribuicoes::teste_contribuicoes
