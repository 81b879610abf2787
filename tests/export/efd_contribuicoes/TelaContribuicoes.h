#pragma once
// The export screen of the EFD Contribuições as the tests hand it to the driver (the controls the
// host hands), and a folder of the test's own whose exported files are checked against the layout
// whenever they are read.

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
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/EstruturaEfdContribuicoes.h"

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
  TPasta() {
    Caminho = fs::temp_directory_path() / ("contribuicoes_teste_" + std::to_string(::getpid()) + "_" +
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
  // The bytes of a file; an exported file is checked against the layout on every read.
  std::string Le(const std::string& prNome) const {
    std::ifstream f(Caminho / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    if (prNome.rfind("SPED_CONTRIBUICOES_", 0) == 0) {
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(s.str()), std::vector<std::string>{}) << prNome;
    }
    return s.str();
  }
};

}  // namespace escrita::contribuicoes::teste_contribuicoes
