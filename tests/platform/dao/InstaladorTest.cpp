#include <gtest/gtest.h>

#include <firebird/Interface.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
namespace fs = std::filesystem;

#ifndef ESCRITA_SCHEMA_DIR_TESTE
#define ESCRITA_SCHEMA_DIR_TESTE ESCRITA_FIXTURES_DIR "/../../schema"
#endif

namespace {

// The failure RelancaFalhaAbertura reports for a status vector as the client would return it.
EFalhaBanco InstaladorFalhaDe(const std::vector<intptr_t>& prVetor, bool prCriando = false) {
  Firebird::IStatus* wStatus = fb::Master()->getStatus();
  std::vector<intptr_t> wVetor = prVetor;
  wVetor.push_back(isc_arg_end);
  wStatus->setErrors(wVetor.data());
  try {
    Firebird::FbException wErro(wStatus);
    wStatus->dispose();
    RelancaFalhaAbertura(wErro, "servidor:/dados/empresa.fdb", prCriando);
  } catch (const EFalhaBanco& e) {
    return e;
  }
  return EFalhaBanco(fbOutra, "");
}

class InstaladorPasta : public ::testing::Test {
protected:
  void SetUp() override {
    FPasta = escrita::teste::PastaDoProcesso() / "instalador";
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  // A schema folder with the project's table files up to prAte (inclusive) and the extra files given
  // (a name under "rotinas/" is a routine file, any other a table file).
  std::string Schema(const std::string& prNome, const std::string& prAte,
                     const std::vector<std::pair<std::string, std::string>>& prExtras) {
    fs::path w = FPasta / prNome;
    fs::create_directories(w / "tabelas");
    fs::create_directories(w / "rotinas");
    for (const auto& e : fs::directory_iterator(fs::path(ESCRITA_SCHEMA_DIR_TESTE) / "tabelas"))
      if (e.path().extension() == ".sql" && e.path().filename().string() <= prAte)
        fs::copy_file(e.path(), w / "tabelas" / e.path().filename());
    for (const auto& [wArquivo, wTexto] : prExtras)
      std::ofstream(wArquivo.rfind("rotinas/", 0) == 0 ? w / wArquivo : w / "tabelas" / wArquivo) << wTexto;
    return w.string();
  }
  // A database made with the project's schema without the table files given (made before them).
  std::string BancoSem(const std::string& prNome, const std::vector<std::string>& prArquivos) {
    const fs::path wAntes = FPasta / "antes";
    fs::create_directories(wAntes);
    fs::copy(fs::path(ESCRITA_SCHEMA_DIR_TESTE), wAntes, fs::copy_options::recursive);
    for (const std::string& a : prArquivos) EXPECT_TRUE(fs::remove(wAntes / "tabelas" / a)) << a;
    const std::string wBanco = (FPasta / prNome).string();
    CriaBancoComSchema(wBanco, wAntes.string());
    return wBanco;
  }
  // The statements of a table file of the project's schema, as the update runs them.
  static std::vector<std::string> ComandosDoArquivo(const std::string& prArquivo) {
    std::ifstream wArquivo(fs::path(ESCRITA_SCHEMA_DIR_TESTE) / "tabelas" / prArquivo, std::ios::binary);
    return SeparaComandosDDL(std::string(std::istreambuf_iterator<char>(wArquivo), std::istreambuf_iterator<char>()));
  }
  fs::path FPasta;
};

}  // namespace

TEST(InstaladorFalhas, EachKindOfOpenFailureHasItsOwnLine) {
  struct TCaso {
    std::vector<intptr_t> Vetor;
    TFalhaBanco Falha;
    const char* Trecho;
  };
  const std::vector<TCaso> wCasos = {
      {{isc_arg_gds, isc_network_error, isc_arg_string, (intptr_t) "servidor", isc_arg_gds, isc_net_connect_err},
       fbServidorInacessivel, "Servidor do banco de dados inacessível"},
      {{isc_arg_gds, isc_login}, fbLoginRecusado, "Acesso recusado"},
      {{isc_arg_gds, isc_io_error, isc_arg_string, (intptr_t) "open", isc_arg_string, (intptr_t) "/dados/empresa.fdb",
        isc_arg_gds, isc_io_open_err, isc_arg_unix, ENOENT},
       fbArquivoInexistente, "Banco de dados inexistente"},
      {{isc_arg_gds, isc_io_error, isc_arg_string, (intptr_t) "open", isc_arg_string, (intptr_t) "/dados/empresa.fdb",
        isc_arg_gds, isc_io_open_err, isc_arg_unix, EACCES},
       fbSemPermissao, "Sem permissão para abrir"},
      {{isc_arg_gds, isc_bad_db_format, isc_arg_string, (intptr_t) "/dados/empresa.fdb"}, fbNaoEBanco,
       "não é um banco de dados do sistema"},
      {{isc_arg_gds, isc_io_error, isc_arg_string, (intptr_t) "lock", isc_arg_string, (intptr_t) "/dados/empresa.fdb",
        isc_arg_gds, isc_already_opened},
       fbEmUso, "em uso por outro programa"},
      {{isc_arg_gds, isc_io_error, isc_arg_string, (intptr_t) "write", isc_arg_string, (intptr_t) "/dados/empresa.fdb",
        isc_arg_gds, isc_io_write_err, isc_arg_unix, ENOSPC},
       fbDiscoCheio, "Disco cheio"},
  };
  std::set<std::string> wLinhas;
  for (const TCaso& c : wCasos) {
    EFalhaBanco e = InstaladorFalhaDe(c.Vetor);
    std::string wMensagem = e.what();
    EXPECT_EQ(e.Falha(), c.Falha) << wMensagem;
    EXPECT_NE(wMensagem.find(c.Trecho), std::string::npos) << wMensagem;
    EXPECT_NE(wMensagem.find("servidor:/dados/empresa.fdb"), std::string::npos) << wMensagem;
    EXPECT_EQ(wMensagem.find('\n'), std::string::npos) << wMensagem;
    wLinhas.insert(wMensagem);
  }
  EXPECT_EQ(wLinhas.size(), wCasos.size());
}

TEST(InstaladorFalhas, ServerNamesAreToldFromFilePaths) {
  EXPECT_TRUE(BancoEmServidor("servidor:/dados/empresa.fdb"));
  EXPECT_TRUE(BancoEmServidor("127.0.0.1/3050:/dados/empresa.fdb"));
  EXPECT_TRUE(BancoEmServidor("servidor:C:\\dados\\empresa.fdb"));
  EXPECT_FALSE(BancoEmServidor("/dados/empresa.fdb"));
  EXPECT_FALSE(BancoEmServidor("/dados/hora 10:30/empresa.fdb"));
  EXPECT_FALSE(BancoEmServidor("./a:b.fdb"));
  EXPECT_FALSE(BancoEmServidor("C:\\dados\\empresa.fdb"));
  EXPECT_FALSE(BancoEmServidor("empresa.fdb"));
}

TEST_F(InstaladorPasta, AFailedCreationLeavesNoFileNorTheFoldersItMade) {
  std::string wSchema = Schema("schema-falho", "010_host.sql", {{"020_falho.sql", "CREATE TABLE TFALHO (A INTEGER);\nCREATE TABLE TFALHO (B INTEGER);\n"}});
  fs::path wBanco = FPasta / "novo" / "sub" / "empresa.fdb";
  try {
    CriaBancoComSchema(wBanco.string(), wSchema);
    FAIL() << "o esquema com erro foi aceito";
  } catch (const EDatabaseError& e) {
    std::string wMensagem = e.what();
    EXPECT_NE(wMensagem.find("020_falho.sql"), std::string::npos) << wMensagem;
    EXPECT_NE(wMensagem.find("already exists"), std::string::npos) << wMensagem;
    EXPECT_EQ(wMensagem.find("INTEGER"), std::string::npos) << "o comando SQL apareceu: " << wMensagem;
    EXPECT_EQ(wMensagem.find("Comando"), std::string::npos) << "o comando SQL apareceu: " << wMensagem;
    EXPECT_EQ(wMensagem.find('\n'), std::string::npos) << wMensagem;
  }
  EXPECT_FALSE(fs::exists(FPasta / "novo"));
  // An existing folder stays, and nothing of the attempt is left in it.
  fs::create_directories(FPasta / "existe");
  EXPECT_THROW(CriaBancoComSchema((FPasta / "existe" / "empresa.fdb").string(), wSchema), EDatabaseError);
  EXPECT_TRUE(fs::is_empty(FPasta / "existe"));
}

TEST_F(InstaladorPasta, UpdateAppliesMissingFilesAndTheVersionNeverGoesDown) {
  std::string wAntigo = Schema("antigo", "010_host.sql", {});
  std::string wBanco = (FPasta / "empresa.fdb").string();
  CriaBancoComSchema(wBanco, wAntigo);
  // A later schema adds a file of a higher number and one of a lower number.
  std::string wNovo = Schema("novo", "010_host.sql", {{"005_extra.sql", "CREATE TABLE TEXTRA_CINCO (A INTEGER);\n"},
                                                      {"030_extra.sql", "CREATE TABLE TEXTRA_TRINTA (A INTEGER);\n"}});
  TSituacaoBanco wSituacao = SituacaoBanco(wBanco, wNovo);
  EXPECT_EQ(wSituacao.Estado, ebDesatualizado);
  EXPECT_EQ(wSituacao.ArquivosFaltando, (std::vector<std::string>{"005_extra.sql", "030_extra.sql"}));
  {
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    try {
      VerificaSchemaAtual(wCon, wNovo);
      FAIL() << "um esquema antigo foi aceito";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find("escrita banco atualizar"), std::string::npos) << e.what();
    }
  }
  {
    // Built aside without synchronous writes, the database is handed over with them switched on.
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    EXPECT_EQ(wCon.ValorSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInt64(), 1);
  }
  EXPECT_EQ(AtualizaBanco(wBanco, wNovo), 2);
  EXPECT_EQ(SituacaoBanco(wBanco, wNovo).Estado, ebAtual);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  EXPECT_TRUE(wCon.ExisteTabela("TEXTRA_CINCO"));
  EXPECT_TRUE(wCon.ExisteTabela("TEXTRA_TRINTA"));
  EXPECT_EQ(InformacoesBanco(wCon).VersaoSchema, 30);
  EXPECT_NO_THROW(VerificaSchemaAtual(wCon, wNovo));
}

TEST_F(InstaladorPasta, NonAsciiPathsOpenWhateverTheLocale) {
  for (const char* wNome : {"Escritório Contábil", "会計事務所", "📒 Livros"}) {
    fs::path wArquivo = FPasta / wNome / "ação.fdb";
    fs::create_directories(wArquivo.parent_path());
    fs::copy_file(teste::TBancoTeste::ArquivoModelo(), wArquivo);
    TConexaoBanco wCon;
    ASSERT_NO_THROW(wCon.Conecta(wArquivo.string())) << wNome;
    EXPECT_TRUE(wCon.ExisteTabela("TUF"));
    EXPECT_EQ(SituacaoBanco(wArquivo.string(), ESCRITA_SCHEMA_DIR_TESTE).Estado, ebAtual) << wNome;
  }
}

TEST_F(InstaladorPasta, AThrowawayDatabaseKeepsNoSynchronousWritesAndItsSmallCacheInEveryCopy) {
  std::string wBanco = (FPasta / "modelo.fdb").string();
  CriaBancoComSchema(wBanco, Schema("schema", "010_host.sql", {}));
  TConexaoBanco::ConfiguraBancoDescartavel(wBanco, 256);
  fs::path wCopia = FPasta / "copia.fdb";
  fs::copy_file(wBanco, wCopia);
  for (const std::string& wArquivo : {wBanco, wCopia.string()}) {
    TConexaoBanco wCon;
    wCon.Conecta(wArquivo);
    EXPECT_EQ(wCon.ValorSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInt64(), 0) << wArquivo;
    EXPECT_EQ(wCon.ValorSQL("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE").AsInt64(), 256) << wArquivo;
    EXPECT_TRUE(wCon.ExisteTabela("TSCHEMA_ARQUIVOS")) << wArquivo;
  }
  // The tests' own template is set up the same way.
  TConexaoBanco wModelo;
  fs::path wCopiaModelo = FPasta / "copia-modelo.fdb";
  fs::copy_file(teste::TBancoTeste::ArquivoModelo(), wCopiaModelo);
  wModelo.Conecta(wCopiaModelo.string());
  EXPECT_EQ(wModelo.ValorSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInt64(), 0);
  EXPECT_EQ(wModelo.ValorSQL("SELECT MON$PAGE_SIZE FROM MON$DATABASE").AsInt64(), 4096);
}

TEST_F(InstaladorPasta, ACompanyDatabaseHasLargePagesUnlessASizeIsAsked) {
  const std::string wSchema = Schema("schema", "010_host.sql", {});
  const std::pair<int, int64_t> wCasos[] = {{0, TConexaoBanco::kTamanhoPaginaBanco}, {8192, 8192}};
  for (const auto& [wPedido, wEsperado] : wCasos) {
    const std::string wBanco = (FPasta / ("pagina-" + std::to_string(wPedido) + ".fdb")).string();
    if (wPedido == 0)
      CriaBancoComSchema(wBanco, wSchema);
    else
      CriaBancoComSchema(wBanco, wSchema, wPedido);
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    EXPECT_EQ(wCon.ValorSQL("SELECT MON$PAGE_SIZE FROM MON$DATABASE").AsInt64(), wEsperado) << wPedido;
    EXPECT_EQ(wCon.ValorSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInt64(), 1) << wPedido;
  }
}

TEST_F(InstaladorPasta, CreationRemovesTheTemporaryFileOfACreatorThatNoLongerExists) {
  std::string wSchema = Schema("schema", "010_host.sql", {});
  fs::path wOrfao = FPasta / ".empresa.fdb.criando-2147483646-1";
  fs::path wVivo = FPasta / (".empresa.fdb.criando-" + std::to_string(::getpid()) + "-999");
  fs::path wOutro = FPasta / ".outra.fdb.criando-2147483646-1";
  for (const fs::path& p : {wOrfao, wVivo, wOutro}) std::ofstream(p) << "pela metade";
  CriaBancoComSchema((FPasta / "empresa.fdb").string(), wSchema);
  EXPECT_TRUE(fs::exists(FPasta / "empresa.fdb"));
  EXPECT_FALSE(fs::exists(wOrfao));
  EXPECT_TRUE(fs::exists(wVivo));   // a creation still running is left alone
  EXPECT_TRUE(fs::exists(wOutro));  // so is another database's
}

TEST(InstaladorFalhas, DatabaseTextGoesOnOneLineWithoutTheStatement) {
  EXPECT_EQ(TextoBancoUmaLinha("unsuccessful metadata update\n-Table X already exists.\nComando: CREATE TABLE X (A INTEGER)"),
            "unsuccessful metadata update; Table X already exists.");
  EXPECT_EQ(TextoBancoUmaLinha("Unable to complete network request to host \"h\".\n-Failed to establish a connection."),
            "Unable to complete network request to host \"h\"; Failed to establish a connection.");
  EXPECT_EQ(TextoBancoUmaLinha("Banco de dados inexistente: x.fdb. Use \"escrita banco criar\"."),
            "Banco de dados inexistente: x.fdb. Use \"escrita banco criar\".");
}

// Routines are applied whole by every creation and update; a routine file changed since makes the
// database outdated, and the update brings the new text in without touching the rows.
TEST_F(InstaladorPasta, ARoutineFileChangedSinceTheCreationIsAppliedByTheUpdate) {
  const char* cTabela = "CREATE TABLE TCONTA_ROTINA (A INTEGER);\nINSERT INTO TCONTA_ROTINA (A) VALUES (7);\n";
  auto wRotina = [](int prValor) {
    return "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SP_VALOR_ROTINA RETURNS (V INTEGER) AS BEGIN V = " +
           std::to_string(prValor) + "; SUSPEND; END^\nSET TERM ; ^\n";
  };
  const std::string wBanco = (FPasta / "empresa.fdb").string();
  // The first version has a routine the second no longer has: it leaves with the update.
  const std::string wSai =
      "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SP_SAI_ROTINA AS BEGIN END^\n"
      "CREATE OR ALTER TRIGGER TBI_SAI_ROTINA FOR TCONTA_ROTINA BEFORE INSERT AS BEGIN "
      "EXECUTE PROCEDURE SP_SAI_ROTINA; END^\nSET TERM ; ^\n";
  CriaBancoComSchema(wBanco, Schema("v1", "010_host.sql",
                                    {{"020_conta.sql", cTabela}, {"rotinas/10_valor.sql", wRotina(1)}, {"rotinas/20_sai.sql", wSai}}));
  const std::string wV2 = Schema("v2", "010_host.sql", {{"020_conta.sql", cTabela}, {"rotinas/10_valor.sql", wRotina(2)}});
  TSituacaoBanco wSituacao = SituacaoBanco(wBanco, wV2);
  EXPECT_EQ(wSituacao.Estado, ebDesatualizado);
  EXPECT_EQ(wSituacao.ArquivosFaltando, (std::vector<std::string>{"rotinas/10_valor.sql"}));
  EXPECT_EQ(AtualizaBanco(wBanco, wV2), 1);
  EXPECT_EQ(SituacaoBanco(wBanco, wV2).Estado, ebAtual);
  // Nothing changed since: the update applies the routines again and reports nothing applied.
  EXPECT_EQ(AtualizaBanco(wBanco, wV2), 0);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  EXPECT_EQ(wCon.ValorSQL("SELECT V FROM SP_VALOR_ROTINA").AsInt64(), 2);
  EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TCONTA_ROTINA").AsInt64(), 1);
  EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO STARTING WITH 'rotinas/'").AsInt64(), 1);
  EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'SP_SAI_ROTINA'").AsInt64(), 0);
  EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TBI_SAI_ROTINA'").AsInt64(), 0);
}

// A session copy holds every column of its table, those a later table file adds included, and the
// columns only the session stages; routines name it in static SQL, so it is never made again.
TEST_F(InstaladorPasta, ASessionCopyFollowsItsTableAndKeepsItsOwnColumns) {
  const std::string wTabela =
      "-- @sessao TDOC_SESSAO\n-- @sessao-coluna TDOC_SESSAO BDNOMETER VARCHAR(100)\n"
      "CREATE TABLE TDOC_SESSAO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, BDVALOR NUMERIC(18,2),\n"
      "  CONSTRAINT PK_TDOC_SESSAO PRIMARY KEY (BDCODEMP, BDCHAVE));\n";
  const std::string wRotina =
      "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SP_CONTA_SESSAO RETURNS (N INTEGER) AS BEGIN "
      "SELECT COUNT(*) FROM TMP_TDOC_SESSAO_TEMP INTO :N; SUSPEND; END^\nSET TERM ; ^\n";
  const std::string wBanco = (FPasta / "empresa.fdb").string();
  CriaBancoComSchema(wBanco, Schema("v1", "010_host.sql", {{"020_doc.sql", wTabela}, {"rotinas/10_conta.sql", wRotina}}));
  const std::string wV2 = Schema("v2", "010_host.sql",
                                 {{"020_doc.sql", wTabela},
                                  {"030_doc_data.sql", "ALTER TABLE TDOC_SESSAO ADD BDDATA DATE;\n"},
                                  {"rotinas/10_conta.sql", wRotina}});
  EXPECT_EQ(AtualizaBanco(wBanco, wV2), 1);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  std::vector<std::string> wColunas;
  for (auto& l : wCon.ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                  "'TMP_TDOC_SESSAO_TEMP' ORDER BY RDB$FIELD_NAME"))
    wColunas.push_back(l[0].AsString());
  EXPECT_EQ(wColunas, (std::vector<std::string>{"BDALTERCHAVE", "BDCHAVE", "BDCODEMP", "BDDATA", "BDEDITCHAVE",
                                                "BDINCONSISTENTE", "BDNOMETER", "BDSESSAO", "BDVALOR"}));
  wCon.ExecSQL("INSERT INTO TMP_TDOC_SESSAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDATA, BDNOMETER) VALUES (1, 1, 1, "
               "'2024-01-02', 'Fornecedor')");
  EXPECT_EQ(wCon.ValorSQL("SELECT N FROM SP_CONTA_SESSAO").AsInt64(), 1);
}

// A later file's directive of a wider text column widens the session column, in a database made
// before it and in a new one; a narrower one never shrinks it.
TEST_F(InstaladorPasta, ALaterDirectiveWidensASessionTextColumn) {
  const std::string wTabela =
      "-- @sessao TDOC_SESSAO\n-- @sessao-coluna TDOC_SESSAO BDNOMEOBS VARCHAR(10)\n"
      "CREATE TABLE TDOC_SESSAO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL,\n"
      "  CONSTRAINT PK_TDOC_SESSAO PRIMARY KEY (BDCODEMP, BDCHAVE));\n";
  const std::vector<std::pair<std::string, std::string>> wV1 = {{"020_doc.sql", wTabela}};
  auto wV2 = wV1;
  wV2.emplace_back("030_doc_obs.sql", "-- @sessao-coluna TDOC_SESSAO BDNOMEOBS varchar( 60 )\n");
  auto wV3 = wV2;
  wV3.emplace_back("040_doc_obs.sql", "-- @sessao-coluna TDOC_SESSAO BDNOMEOBS VARCHAR(20)\n");
  auto wTamanho = [](const std::string& prBanco) {
    TConexaoBanco wCon;
    wCon.Conecta(prBanco);
    return wCon.ValorSQL("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
                         "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = 'TMP_TDOC_SESSAO_TEMP' "
                         "AND rf.RDB$FIELD_NAME = 'BDNOMEOBS'")
        .AsInt64();
  };
  const std::string wAntigo = (FPasta / "antigo.fdb").string(), wNovo = (FPasta / "novo.fdb").string();
  CriaBancoComSchema(wAntigo, Schema("v1", "010_host.sql", wV1));
  EXPECT_EQ(wTamanho(wAntigo), 10);
  AtualizaBanco(wAntigo, Schema("v2", "010_host.sql", wV2));
  EXPECT_EQ(wTamanho(wAntigo), 60);
  CriaBancoComSchema(wNovo, Schema("v2b", "010_host.sql", wV2));
  EXPECT_EQ(wTamanho(wNovo), 60);
  AtualizaBanco(wAntigo, Schema("v3", "010_host.sql", wV3));
  EXPECT_EQ(wTamanho(wAntigo), 60);
  TConexaoBanco wCon;
  wCon.Conecta(wAntigo);
  wCon.ExecSQL("INSERT INTO TMP_TDOC_SESSAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNOMEOBS) VALUES (1, 1, 1, '" +
               std::string(55, 'x') + "')");
}

// A later file's zeros directive gives the session copy's amounts (scaled numbers outside the key)
// a zero default, in a database made before it and in a new one, and to an amount its table gains
// later; the key, the integers, the texts and the table itself keep none. An insert that leaves an
// amount out stores zero; one that names it null stores null.
TEST_F(InstaladorPasta, TheZerosDirectiveDefaultsTheSessionAmountsOnly) {
  const std::string wTabela =
      "-- @sessao TDOC_SESSAO\n"
      "CREATE TABLE TDOC_SESSAO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, BDVALOR NUMERIC(18,2),\n"
      "  BDALIQ NUMERIC(9,4), BDQTD INTEGER, BDTEXTO VARCHAR(10), BDTAXA DOUBLE PRECISION,\n"
      "  CONSTRAINT PK_TDOC_SESSAO PRIMARY KEY (BDCODEMP, BDCHAVE));\n";
  const std::vector<std::pair<std::string, std::string>> wV1 = {{"020_doc.sql", wTabela}};
  auto wV2 = wV1;
  wV2.emplace_back("030_doc_zeros.sql", "-- @sessao-zeros TDOC_SESSAO\n");
  auto wV3 = wV2;
  wV3.emplace_back("040_doc_frete.sql", "ALTER TABLE TDOC_SESSAO ADD BDFRETE NUMERIC(18,2);\n");
  auto wComPadrao = [](const std::string& prBanco, const char* prTabela) {
    TConexaoBanco wCon;
    wCon.Conecta(prBanco);
    std::string w;
    for (auto& l : wCon.ConsultaSQL(std::string("SELECT TRIM(RDB$FIELD_NAME), CAST(RDB$DEFAULT_SOURCE AS VARCHAR(60)) "
                                                "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '") +
                                    prTabela + "' AND RDB$DEFAULT_SOURCE IS NOT NULL ORDER BY RDB$FIELD_NAME"))
      w += l[0].AsString() + " " + l[1].AsString() + "; ";
    return w;
  };
  const std::string wAntigo = (FPasta / "antigo.fdb").string(), wNovo = (FPasta / "novo.fdb").string();
  CriaBancoComSchema(wAntigo, Schema("v1", "010_host.sql", wV1));
  EXPECT_EQ(wComPadrao(wAntigo, "TMP_TDOC_SESSAO_TEMP"), "");
  AtualizaBanco(wAntigo, Schema("v2", "010_host.sql", wV2));
  CriaBancoComSchema(wNovo, Schema("v2b", "010_host.sql", wV2));
  for (const std::string& b : {wAntigo, wNovo}) {
    EXPECT_EQ(wComPadrao(b, "TMP_TDOC_SESSAO_TEMP"), "BDALIQ DEFAULT 0; BDVALOR DEFAULT 0; ") << b;
    EXPECT_EQ(wComPadrao(b, "TDOC_SESSAO"), "") << b;
  }
  AtualizaBanco(wAntigo, Schema("v3", "010_host.sql", wV3));
  EXPECT_EQ(wComPadrao(wAntigo, "TMP_TDOC_SESSAO_TEMP"), "BDALIQ DEFAULT 0; BDFRETE DEFAULT 0; BDVALOR DEFAULT 0; ");
  // Applied again, nothing changes.
  AtualizaBanco(wAntigo, Schema("v3b", "010_host.sql", wV3));
  EXPECT_EQ(wComPadrao(wAntigo, "TMP_TDOC_SESSAO_TEMP"), "BDALIQ DEFAULT 0; BDFRETE DEFAULT 0; BDVALOR DEFAULT 0; ");
  TConexaoBanco wCon;
  wCon.Conecta(wAntigo);
  wCon.ExecSQL("INSERT INTO TMP_TDOC_SESSAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (1, 1, 1)");
  wCon.ExecSQL("INSERT INTO TMP_TDOC_SESSAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVALOR, BDALIQ) VALUES (1, 1, 2, NULL, 1.5)");
  auto l = wCon.ConsultaSQL("SELECT BDCHAVE, CAST(BDVALOR AS VARCHAR(20)), CAST(BDALIQ AS VARCHAR(20)), BDQTD, BDTEXTO, "
                            "BDTAXA FROM TMP_TDOC_SESSAO_TEMP ORDER BY BDCHAVE");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0][1].AsString() + " " + l[0][2].AsString(), "0.00 0.0000");
  EXPECT_TRUE(l[0][3].IsNull() && l[0][4].IsNull() && l[0][5].IsNull());
  EXPECT_TRUE(l[1][1].IsNull());
  EXPECT_EQ(l[1][2].AsString(), "1.5000");
}

// A database a newer program updated (it holds a table file this program lacks) keeps the newer
// program's routines: an older program neither calls it outdated nor writes its older text over them.
TEST_F(InstaladorPasta, AnOlderProgramLeavesTheRoutinesOfANewerOne) {
  auto wRotina = [](int prValor) {
    return "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SP_VALOR_VERSAO RETURNS (V INTEGER) AS BEGIN V = " +
           std::to_string(prValor) + "; SUSPEND; END^\nSET TERM ; ^\n";
  };
  const std::string wBanco = (FPasta / "empresa.fdb").string();
  CriaBancoComSchema(wBanco, Schema("nova", "010_host.sql",
                                    {{"020_nova.sql", "CREATE TABLE TNOVA_VERSAO (A INTEGER);\n"}, {"rotinas/10_v.sql", wRotina(2)}}));
  const std::string wVelha = Schema("velha", "010_host.sql", {{"rotinas/10_v.sql", wRotina(1)}});
  EXPECT_EQ(SituacaoBanco(wBanco, wVelha).Estado, ebAtual);
  EXPECT_EQ(AtualizaBanco(wBanco, wVelha), 0);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  EXPECT_EQ(wCon.ValorSQL("SELECT V FROM SP_VALOR_VERSAO").AsInt64(), 2);
}

// The lines' second index (by establishment and family) goes in a database made before; the file
// run again, on a database without the index, changes nothing.
TEST_F(InstaladorPasta, TheLinesSecondIndexGoesInADatabaseMadeBefore) {
  const fs::path wReal(ESCRITA_SCHEMA_DIR_TESTE);
  const std::string cArquivo = "3940_exportacao_linhas_sem_indice_familia.sql";
  const std::string wBanco = BancoSem("empresa.fdb", {cArquivo});
  const std::string cIndice =
      "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TEXPORTACAO_SPED_FAMILIA'";
  {
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    EXPECT_EQ(wCon.ValorSQL(cIndice).AsInt64(), 1);
  }
  EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).ArquivosFaltando, std::vector<std::string>{cArquivo});
  EXPECT_EQ(AtualizaBanco(wBanco, wReal.string()), 1);
  EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).Estado, ebAtual);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  EXPECT_EQ(wCon.ValorSQL(cIndice).AsInt64(), 0);
  for (const std::string& c : ComandosDoArquivo(cArquivo)) EXPECT_NO_THROW(wCon.ExecSQL(c)) << c;
  EXPECT_EQ(wCon.ValorSQL(cIndice).AsInt64(), 0);
}

// The lines and problems the export procedures leave became private to the connection: in a
// database made before, the update drops the procedures that name them (and their callers), makes
// the tables again with the same columns and key (the second index of the lines went later, by its
// own file), and makes every routine again. The result is the database a creation makes today, and
// a killed run's leftovers are gone. An update stopped halfway through (the procedures dropped, one
// table made again, the other not) is finished by the next one.
TEST_F(InstaladorPasta, TheExportLinesBecomePrivateToTheConnectionInADatabaseMadeBefore) {
  const fs::path wReal(ESCRITA_SCHEMA_DIR_TESTE);
  const std::string cArquivo = "3770_exportacao_linhas_privadas.sql";
  // (a database made before this file never had the later one that drops the lines' second index)
  const std::string cSemIndice = "3940_exportacao_linhas_sem_indice_familia.sql";
  const std::string wModeloAntes = BancoSem("antes.fdb", {cArquivo, cSemIndice});
  const std::vector<std::string> wComandos = ComandosDoArquivo(cArquivo);
  ASSERT_GT(wComandos.size(), 2u);
  for (const bool wParou : {false, true}) {
    SCOPED_TRACE(wParou ? "depois de uma atualização parada no meio" : "atualização inteira");
    const std::string wBanco = (FPasta / (wParou ? "parou.fdb" : "empresa.fdb")).string();
    fs::copy_file(wModeloAntes, wBanco);

    const char* cTabelas = "('TEXPORTACAO_SPED', 'TEXPORTACAO_SPED_INCO')";
    auto wLinhas = [](TConexaoBanco& prCon, const std::string& prSQL) {
      std::vector<std::string> w;
      for (const auto& l : prCon.ConsultaSQL(prSQL)) {
        std::string s;
        for (const auto& v : l) s += (s.empty() ? "" : "|") + Trim(v.AsStringDef());
        w.push_back(s);
      }
      return w;
    };
    // Columns (name, type, size, scale, not null) in their order, keys and indexes with their columns,
    // and the routines of the database.
    const std::string cColunas = std::string(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
        "F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
        "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME IN ") + cTabelas +
        " ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION";
    const std::string cIndices = std::string(
        "SELECT I.RDB$INDEX_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), S.RDB$FIELD_NAME FROM RDB$INDICES I JOIN "
        "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME IN ") + cTabelas +
        " ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION";
    const std::string cTipos = std::string("SELECT RDB$RELATION_NAME, COALESCE(RDB$RELATION_TYPE, 0) FROM RDB$RELATIONS "
                                           "WHERE RDB$RELATION_NAME IN ") + cTabelas + " ORDER BY 1";
    const std::string cRotinas =
        "SELECT 'P', RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL "
        "SELECT 'T', RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL "
        "SELECT 'F', RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL "
        "SELECT 'V', RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
        "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2";
    std::vector<std::string> wColunasAntes, wIndicesAntes;
    {
      TConexaoBanco wCon;
      wCon.Conecta(wBanco);
      wColunasAntes = wLinhas(wCon, cColunas);
      wIndicesAntes = wLinhas(wCon, cIndices);
      EXPECT_EQ(wLinhas(wCon, cTipos), (std::vector<std::string>{"TEXPORTACAO_SPED|0", "TEXPORTACAO_SPED_INCO|0"}));
      // What a killed run left, and procedures that name the tables (the update must drop them first).
      wCon.ExecSQL("INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES ('EXP1', 1, 'C100', '|C100|')");
      wCon.ExecSQL("INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDCODINCO) VALUES ('EXP1', 1, 1)");
      EXPECT_GT(wCon.ValorSQL(std::string("SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE = 5 AND "
                                          "RDB$DEPENDED_ON_NAME IN ") + cTabelas).AsInt64(), 0);
      // Stopped before the file's last statement: the file is not recorded as applied.
      if (wParou)
        for (size_t k = 0; k + 1 < wComandos.size(); ++k) wCon.ExecSQL(wComandos[k]);
    }
    EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).ArquivosFaltando, (std::vector<std::string>{cArquivo, cSemIndice}));
    EXPECT_EQ(AtualizaBanco(wBanco, wReal.string()), 2);
    EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).Estado, ebAtual);
    EXPECT_EQ(AtualizaBanco(wBanco, wReal.string()), 0);

    TConexaoBanco wModelo;
    fs::path wCopiaModelo = FPasta / "copia-modelo.fdb";
    fs::copy_file(teste::TBancoTeste::ArquivoModelo(), wCopiaModelo, fs::copy_options::overwrite_existing);
    wModelo.Conecta(wCopiaModelo.string());
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    // 4: a private table whose rows live until the connection ends.
    EXPECT_EQ(wLinhas(wCon, cTipos), (std::vector<std::string>{"TEXPORTACAO_SPED|4", "TEXPORTACAO_SPED_INCO|4"}));
    EXPECT_EQ(wLinhas(wModelo, cTipos), wLinhas(wCon, cTipos));
    EXPECT_EQ(wLinhas(wCon, cColunas), wColunasAntes);
    std::vector<std::string> wIndicesDepois;
    for (const std::string& i : wIndicesAntes)
      if (i.rfind("IX_TEXPORTACAO_SPED_FAMILIA|", 0) != 0) wIndicesDepois.push_back(i);
    EXPECT_EQ(wIndicesDepois.size() + 4, wIndicesAntes.size());
    EXPECT_EQ(wLinhas(wCon, cIndices), wIndicesDepois);
    EXPECT_EQ(wLinhas(wModelo, cIndices), wIndicesDepois);
    EXPECT_EQ(wLinhas(wModelo, cColunas), wColunasAntes);
    // Every routine is back, each compiled against the new tables, as in a database made today.
    EXPECT_EQ(wLinhas(wCon, cRotinas), wLinhas(wModelo, cRotinas));
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                            "COALESCE(RDB$VALID_BLR, 1) = 0").AsInt64(), 0);
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED_INCO").AsInt64(), 0);
    // A row one connection writes and commits is never seen by another, and goes with its connection.
    wCon.ExecSQL("INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG) VALUES ('EXP2', 1, 'C170')");
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 1);
    {
      TConexaoBanco wOutra;
      wOutra.Conecta(wBanco);
      EXPECT_EQ(wOutra.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
    }
    wCon.Desconecta();
    wCon.Conecta(wBanco);
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  }
}

// Genres of a database made before the genres' sequence, numbered as the program then numbered them
// (the highest key + 1, a gap where one was removed): the update starts the sequence at the highest
// key, so the next genre is numbered above every stored one and a stored genre keeps its key. A
// database whose genres already repeat a text is updated all the same and keeps them, without the
// index that makes a genre text one row. The revenue codes' sequence starts the same way. The file
// run again changes nothing.
TEST_F(InstaladorPasta, TheGenresOfADatabaseMadeBeforeKeepTheirKeysAndTheNumberingGoesOnAboveThem) {
  const fs::path wReal(ESCRITA_SCHEMA_DIR_TESTE);
  const std::string cArquivo = "3830_chaves_generos_receitas.sql";
  const std::string wModeloAntes = BancoSem("antes.fdb", {cArquivo});
  const std::vector<std::string> wComandos = ComandosDoArquivo(cArquivo);
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Antes;  // "key|genre"
    bool Indice;
    std::vector<std::string> Depois;  // after "44", then "22" and "55", are asked
  };
  const TCaso cCasos[] = {
      {"gêneros distintos", {"1|00", "2|22", "7|33"}, true, {"1|00", "2|22", "7|33", "8|44", "9|55"}},
      {"um gênero repetido", {"1|00", "2|22", "3|22"}, false, {"1|00", "2|22", "3|22", "4|44", "5|55"}},
  };
  auto wGeneros = [](TConexaoBanco& prCon) {
    std::vector<std::string> w;
    for (const auto& l : prCon.ConsultaSQL("SELECT BDCODGEN, TRIM(BDGENERO) FROM TGENEROPRO ORDER BY BDCODGEN"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString());
    return w;
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    const std::string wBanco = (FPasta / (std::string(k.Indice ? "distintos" : "repetido") + ".fdb")).string();
    fs::copy_file(wModeloAntes, wBanco, fs::copy_options::overwrite_existing);
    {
      // (the rows an older program registered: no command writes a genre under a key of its choosing)
      TConexaoBanco wCon;
      wCon.Conecta(wBanco);
      for (const std::string& g : k.Antes)
        wCon.ExecSQL("INSERT INTO TGENEROPRO (BDCODGEN, BDGENERO) VALUES (" + g.substr(0, g.find('|')) + ", '" +
                     g.substr(g.find('|') + 1) + "')");
      // and a revenue code above every code the database brings
      wCon.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (90000, 'ICMS', '100013', 24)");
    }
    EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).ArquivosFaltando, std::vector<std::string>{cArquivo});
    ASSERT_EQ(AtualizaBanco(wBanco, wReal.string()), 1);
    EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).Estado, ebAtual);
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    EXPECT_EQ(wGeneros(wCon), k.Antes);
    EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UK_TGENEROPRO_GENERO' AND "
                            "RDB$UNIQUE_FLAG = 1").AsInt64(),
              k.Indice ? 1 : 0);
    // The revenue codes' sequence stands at the highest stored key: the next code is numbered above it.
    EXPECT_EQ(wCon.ValorSQL("SELECT GEN_ID(GEN_CHAVE_CODREC, 0) FROM RDB$DATABASE").AsInt64(), 90000);
    const int wNovo = ChaveGeneroItem(wCon, "44");
    EXPECT_EQ(std::to_string(wNovo) + "|44", k.Depois[k.Antes.size()]);
    EXPECT_EQ(ChaveGeneroItem(wCon, "22"), 2);
    for (const std::string& c : wComandos) EXPECT_NO_THROW(wCon.ExecSQL(c)) << c;
    ChaveGeneroItem(wCon, "55");
    EXPECT_EQ(wGeneros(wCon), k.Depois);
  }
}

// The registry rows the commands register one at a time, in a database made before their sequences
// (numbered then as the highest key + 1): the update starts each sequence at the highest stored key
// (of every company, for the per-company rows), the stored rows keep their keys and the next key is
// numbered above them. The file run again moves no sequence back.
TEST_F(InstaladorPasta, TheCommandsRegistriesOfADatabaseMadeBeforeKeepTheirKeysAndTheNumberingGoesOnAboveThem) {
  const fs::path wReal(ESCRITA_SCHEMA_DIR_TESTE);
  const std::string cArquivo = "3861_chaves_cadastros_comandos.sql";
  const std::string wBanco = BancoSem("antes.fdb", {cArquivo});
  struct TCaso {
    const char* Sequencia;
    TCadastroComando Cadastro;
    int Empresa;
    std::vector<std::string> Linhas;  // the rows an older program stored
    const char* Chaves;               // their keys, as read back
    int Maior;                        // the highest stored key
  };
  const TCaso cCasos[] = {
      {"GEN_CHAVE_SERVICO", TCadastroComando::Servico, 0,
       {"INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (3, 'A')",
        "INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (9, 'B')"},
       "SELECT LIST(BDCODSER) FROM (SELECT BDCODSER FROM TSERVICO ORDER BY 1)", 9},
      {"GEN_CHAVE_ATVMUNICIPAL", TCadastroComando::AtividadeMunicipal, 0,
       {"INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM) VALUES (12, '01.01')"},
       "SELECT LIST(BDCODATVM) FROM TATVMUNICIPAL", 12},
      {"GEN_CHAVE_ESCRITORIO", TCadastroComando::Escritorio, 0,
       {"INSERT INTO TESCRITORIO (BDCODESC, BDCNPJESC) VALUES (5, '11444777000161')"},
       "SELECT LIST(BDCODESC) FROM TESCRITORIO", 5},
      {"GEN_CHAVE_CONTADOR_PADRAO", TCadastroComando::Contador, 0,
       {"INSERT INTO TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT) VALUES (7, 'Maria')"},
       "SELECT LIST(BDCODCONT) FROM TCONTADOR_PADRAO", 7},
      {"GEN_CHAVE_ACOESINCONS", TCadastroComando::PlanoInconsistencias, 0,
       {"INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO) VALUES (4, 'Empresa 1')"},
       "SELECT LIST(BDCODPLANOINCONS) FROM OKA_BASE_TACOESINCONS", 4},
      {"GEN_CHAVE_SPED_PIS_COFINS", TCadastroComando::ParametrosPisCofins, 2,
       {"INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA) VALUES (1, 30, 202401)",
        "INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA) VALUES (2, 3, 202401)"},
       "SELECT LIST(BDCODEMP || ':' || BDCODIGO) FROM (SELECT BDCODEMP, BDCODIGO FROM OKA_INT_TSPED_PIS_COFINS ORDER BY 1, 2)",
       30},
      {"GEN_CHAVE_DACON", TCadastroComando::ParametrosDacon, 1,
       {"INSERT INTO OKA_INT_TDACON (BDCODEMP, BDCODIGO, BDREFERENCIA) VALUES (1, 6, 201401)"},
       "SELECT LIST(BDCODEMP || ':' || BDCODIGO) FROM OKA_INT_TDACON", 6},
  };
  std::vector<std::string> wChavesAntes;
  {
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    for (const TCaso& k : cCasos) {
      for (const std::string& l : k.Linhas) wCon.ExecSQL(l);
      wChavesAntes.push_back(wCon.ValorSQL(k.Chaves).AsStringDef());
    }
  }
  EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).ArquivosFaltando, std::vector<std::string>{cArquivo});
  ASSERT_EQ(AtualizaBanco(wBanco, wReal.string()), 1);
  EXPECT_EQ(SituacaoBanco(wBanco, wReal.string()).Estado, ebAtual);
  TConexaoBanco wCon;
  wCon.Conecta(wBanco);
  auto wSequencia = [&](const char* s) {
    return wCon.ValorSQL(std::string("SELECT GEN_ID(") + s + ", 0) FROM RDB$DATABASE").AsInt64();
  };
  for (size_t i = 0; i < std::size(cCasos); ++i) {
    const TCaso& k = cCasos[i];
    SCOPED_TRACE(k.Sequencia);
    EXPECT_EQ(wCon.ValorSQL(k.Chaves).AsStringDef(), wChavesAntes[i]);
    EXPECT_EQ(wSequencia(k.Sequencia), k.Maior);
    EXPECT_EQ(ChaveNovaCadastro(wCon, k.Cadastro, k.Empresa), k.Maior + 1);
  }
  for (const std::string& c : ComandosDoArquivo(cArquivo)) EXPECT_NO_THROW(wCon.ExecSQL(c)) << c;
  for (const TCaso& k : cCasos) EXPECT_EQ(wSequencia(k.Sequencia), k.Maior + 1) << k.Sequencia;
}
