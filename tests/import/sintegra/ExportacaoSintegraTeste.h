#pragma once
// What the Sintegra export tests share: a copy of the template database with the host's registry
// rows of a company (12, with its accountant and responsible partner), the states and cities of
// the participants, the export run as the screen runs it (companies, dates and folder through the
// screen's controls, the options through the options object), the dialogs and the inconsistency
// list kept, and every file written read back after the structural check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "import/sintegra/uExportacaoSintegraDBMGR.h"
#include "import/sintegra/uRegistrosSintegra.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/EstruturaSintegra.h"

namespace escrita {

// The export with the register lists the next builders fill, filled by the test instead: prMonta
// gets the builder and the initials of the state of the file being built ("" in the single-file
// pass).
class TExportacaoSintegraComLinhas : public TExportacaoSintegraMGR {
  KVT_CLASS(TExportacaoSintegraComLinhas, TExportacaoSintegraMGR)

public:
  using TExportacaoSintegraMGR::TExportacaoSintegraMGR;
  std::function<void(TRegistros&, const std::string&)> FMonta;
  // The builders' own registers instead of FMonta's lines.
  bool FConstroi = false;

protected:
  void GetRegistrosArquivo(bool prArquivoUnico) override;
};

class TExportacaoSintegraTeste : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::filesystem::path FPasta =
      std::filesystem::temp_directory_path() / ("sintegra_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TRespondedorRoteiro FDialogos;
  TRespondedorDialogo* FRespondedorAntes = nullptr;
  std::vector<std::string> FMensagens;  // the informative items shown at the end of the last run
  std::vector<std::string> FGravados;
  std::vector<std::string> FNaoGravados;
  bool FSucesso = false;

  void SetUp() override;
  void TearDown() override;
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // Company 12 of SC with its accountant (area code 47, 9-digit phone) and its responsible
  // partner (area code 47, 8-digit phone); the states SC (42), PR (41) and SP (35) with a city each.
  void RegistraEmpresa12();
  // A participant of the city of the state code.
  void RegistraParticipante(int prCodTer, int prCodUF);

  // The export of the companies from prIni to prFim with the options; prMonta fills the lists.
  void Exporta(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim,
               const TOpcoesExportacaoSintegra& prOpcoes = {},
               std::function<void(TRegistros&, const std::string&)> prMonta = nullptr, bool prConfere = true,
               bool prConstroi = false);
  // The bytes of a file.
  static std::string Bytes(const std::string& prArquivo);
  // The dialogs shown by the last run.
  std::vector<std::string> Dialogos() const;
  // A line of a register type, 126 characters, numbered in positions 31-38.
  static std::string LinhaDe(const std::string& prTipo, int prN);
  std::string Caminho(const std::string& prRelativo) const { return (FPasta / prRelativo).string(); }
};

}  // namespace escrita
