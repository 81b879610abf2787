// Export manager by company and dates: the compression of the produced file into a zip file, which
// replaces the file only once the zip was written, and the date edits it is handed.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {
namespace uIntegracao_Empresa_DataIniFim_DBMGRTest {

namespace fs = std::filesystem;

class Compactacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TIntegracao_Empresa_DataIniFim_DBMGR> FMgr{TIntegracao_Empresa_DataIniFim_DBMGR::CreateMgr(nullptr)};
  fs::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/zipteste.XXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override {
    std::error_code e;
    fs::permissions(FPasta, fs::perms::owner_all, fs::perm_options::add, e);
    fs::remove_all(FPasta, e);
  }
  std::string Escreve(const std::string& prNome, const std::string& prTexto) {
    const fs::path w = FPasta / prNome;
    std::ofstream(w, std::ios::binary) << prTexto;
    return w.string();
  }
  // The entries of a zip file as name=content.
  static std::string Conteudo(const std::string& prZip) {
    int wErro = 0;
    zip_t* z = zip_open(prZip.c_str(), ZIP_RDONLY, &wErro);
    if (!z) return "(não abre)";
    std::string wTudo;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
      zip_stat_t s;
      zip_stat_index(z, i, 0, &s);
      std::string w(s.size, '\0');
      zip_file_t* f = zip_fopen_index(z, i, 0);
      zip_fread(f, w.data(), s.size);
      zip_fclose(f);
      wTudo += std::string(s.name) + "=" + w + ";";
    }
    zip_close(z);
    return wTudo;
  }
};

TEST_F(Compactacao, TheZipTakesTheFileNameWithItsExtensionReplacedAndTheFileGoesWhenAsked) {
  const std::string wSped = Escreve("SPED.txt", "|0000|linha|\r\n");
  EXPECT_EQ(FMgr->CompactaArquivo(wSped, true), (FPasta / "SPED.zip").string());
  EXPECT_EQ(Conteudo((FPasta / "SPED.zip").string()), "SPED.txt=|0000|linha|\r\n;");
  EXPECT_FALSE(fs::exists(wSped));

  // A zip path names the zip, its extension replaced; the file stays when deletion is not asked.
  const std::string wGia = Escreve("GIA.txt", "gia");
  fs::create_directory(FPasta / "destino");
  EXPECT_EQ(FMgr->CompactaArquivo(wGia, false, (FPasta / "destino" / "A.txt").string()),
            (FPasta / "destino" / "A.zip").string());
  EXPECT_EQ(Conteudo((FPasta / "destino" / "A.zip").string()), "GIA.txt=gia;");
  EXPECT_TRUE(fs::exists(wGia));

  // An extension of another length than three, and a name without extension.
  EXPECT_EQ(TIntegracao_Empresa_DataIniFim_DBMGR::NomeZip("/x/DCTF.json", ""), "/x/DCTF.zip");
  EXPECT_EQ(TIntegracao_Empresa_DataIniFim_DBMGR::NomeZip("/x/DIMOB", ""), "/x/DIMOB.zip");
}

TEST_F(Compactacao, ASecondRunReplacesThePreviousZip) {
  const std::string wArq = Escreve("GIA.txt", "primeira");
  FMgr->CompactaArquivo(wArq, false);
  std::ofstream(wArq, std::ios::binary) << "segunda";
  FMgr->CompactaArquivo(wArq, true);
  EXPECT_EQ(Conteudo((FPasta / "GIA.zip").string()), "GIA.txt=segunda;");
}

TEST_F(Compactacao, AZipThatCannotBeReplacedFailsAndKeepsTheFileEvenWhenDeletionWasAsked) {
  const std::string wArq = Escreve("SPED.txt", "conteudo");
  // A zip name held by a folder with contents: it cannot be removed, whoever runs the test.
  fs::create_directory(FPasta / "SPED.zip");
  Escreve("SPED.zip/outro", "x");
  try {
    FMgr->CompactaArquivo(wArq, true);
    FAIL() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Erro ao apagar " + (FPasta / "SPED.zip").string());
  }
  EXPECT_TRUE(fs::exists(wArq));
}

TEST_F(Compactacao, AZipThatCannotBeWrittenKeepsTheFile) {
  const std::string wArq = Escreve("SPED.txt", "conteudo");
  try {
    FMgr->CompactaArquivo(wArq, true, (FPasta / "nao_existe" / "SPED.txt").string());
    FAIL() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Erro ao", 0), 0u) << e.what();
  }
  EXPECT_TRUE(fs::exists(wArq));
  EXPECT_FALSE(fs::exists(FPasta / "nao_existe" / "SPED.zip"));

  // A missing file is refused before anything is written.
  EXPECT_THROW(FMgr->CompactaArquivo((FPasta / "sumiu.txt").string(), true), Exception);
  EXPECT_FALSE(fs::exists(FPasta / "sumiu.zip"));
}

TEST_F(Compactacao, InicializaForgetsTheDatesAndTheReferenceAndAFreedEditIsForgotten) {
  auto wIni = std::make_unique<TEdit_Date_Padrao_KVT>(nullptr);
  TEdit_Date_Padrao_KVT wFim(nullptr);
  FMgr->SetDataIni(wIni.get());
  FMgr->SetDataFim(&wFim);
  FMgr->RefAtu = 202401;
  wIni.reset();
  EXPECT_EQ(FMgr->GetDataIni(), nullptr);
  EXPECT_EQ(FMgr->GetDataFim(), &wFim);
  FMgr->Inicializa();
  EXPECT_EQ(FMgr->GetDataFim(), nullptr);
  EXPECT_EQ(FMgr->RefAtu, 0);
}

}  // namespace uIntegracao_Empresa_DataIniFim_DBMGRTest
}  // namespace escrita
