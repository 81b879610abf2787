// "escrita importar sintegra" of a file with transport and communication documents as real files
// come, on a database made by "escrita banco criar": CT-e (register 70, one of two CFOP carrying two
// notes, FOB, one CIF whose carried note names a party new to the database, one to a party abroad)
// with the notes they carry (71), a communication note and an energy note (76) with their service
// items (77), amounts with cents. The rows stored are compared whole (participants by their document
// and name, not by the code each database gives them) with the picture kept beside the tests
// (tests/fixtures/sintegra/transporte_comunicacao_retrato.txt), which the same file stored when the
// exits of such a file were held in memory until the review; a second run stores nothing more;
// another company's run is refused and leaves its rows; Ctrl-C at any checkpoint leaves nothing;
// the ledger and orphan checks after every step.
//
// A deliberate change of what is stored writes the picture again:
//   ESCRITA_RETRATO_GRAVAR=1 escrita_app_tests --gtest_filter='ImportarSintegraTransporte.*'

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ImportarSintegraTransporteComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::sintegra;

constexpr const char* cEmpresa = "11222333000181";
// The CT-e's taker (of Minas Gerais) and the communication and energy customers, all new to the
// database.
constexpr const char* cTomador = "22333444000262";
constexpr const char* cCliente = "55666777000181";
constexpr const char* cConsumidor = "66777888000181";

// Register 71: a note of prParte (an NF-e, model 55) that CT-e prNumero of prTomador carries.
std::string Linha71(const std::string& prTomador, const std::string& prUF, const std::string& prData, int prNumero,
                    const std::string& prParte, const std::string& prUFParte, int prNota, long long prValor) {
  return "71" + Texto(prTomador, 14) + Texto("ISENTO", 14) + prData + prUF + "57" + Texto("1", 3) +
         Numero(prNumero, 6) + prUFParte + Texto(prParte, 14) + Texto("ISENTO", 14) + "20240304" +
         "55" + Texto("1", 3) + Numero(prNota, 6) + Numero(prValor, 14) + std::string(12, ' ');
}

// Register 77: item prItem of that note, the service prCodigo.
std::string Linha77(const std::string& prDoc, const std::string& prModelo, int prNumero, const std::string& prCFOP,
                    int prItem, const std::string& prCodigo, long long prQtd, long long prValor, long long prDesc,
                    long long prBase, int prAliq) {
  return "77" + Texto(prDoc, 14) + prModelo + Texto("U", 4) + Numero(prNumero, 10) + prCFOP + "1" + Numero(prItem, 3) +
         Texto(prCodigo, 11) + Numero(prQtd, 13) + Numero(prValor, 12) + Numero(prDesc, 12) + Numero(prBase, 12) +
         Numero(prAliq, 2) + Texto("", 14) + Texto("TERM01", 10);
}

std::vector<std::string> Arquivo() {
  std::vector<std::string> l = {Registro10(cEmpresa)};
  // CT-e 801 of two CFOP (to a taxpayer and to a non-taxpayer), FOB: the carried notes' party is the
  // sender.
  l.push_back(Linha70(cTomador, "MG", "20240306", 801, "6353", 123456, 123456, 14815, 0, 0, "2"));
  l.push_back(Linha70(cTomador, "MG", "20240306", 801, "6357", 65432, 65432, 7852, 0, 0, "2"));
  // CT-e 802, CIF, exempt, the carried note of a sender new to the database.
  l.push_back(Linha70(cTomador, "MG", "20240312", 802, "6353", 98765, 0, 0, 98765, 0, "1"));
  // CT-e 803 to a taker abroad (no document), CIF.
  l.push_back(Linha70("00000000000000", "EX", "20240318", 803, "7358", 250000, 0, 0, 0, 250000, "1"));
  l.push_back(Linha71(cTomador, "MG", "20240306", 801, "33444555000262", "SP", 4101, 1500099));
  l.push_back(Linha71(cTomador, "MG", "20240306", 801, "33444555000262", "SP", 4102, 275050));
  l.push_back(Linha71(cTomador, "MG", "20240312", 802, "44555666000181", "MG", 9001, 1234567));
  l.push_back(Linha71("00000000000000", "EX", "20240318", 803, "00000000000000", "EX", 77, 9900000));
  // A communication note of two services, one with a discount; an energy note of one item.
  l.push_back(Linha76(cCliente, "22", 901, "5303", "20240320", 25990, 25990, 6498, 0, 0, 25));
  l.push_back(Linha76(cConsumidor, "06", 902, "5253", "20240325", 158732, 158732, 28572, 0, 0, 18));
  l.push_back(Linha77(cCliente, "22", 901, "5303", 1, "PLANO100", 1000, 19990, 0, 19990, 25));
  l.push_back(Linha77(cCliente, "22", 901, "5303", 2, "ROTEADOR", 1000, 7000, 1000, 6000, 25));
  l.push_back(Linha77(cConsumidor, "06", 902, "5253", 1, "KWH", 1250000, 158732, 0, 158732, 18));
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cEmpresa, 14) + Texto("ISENTO", 14) + "70" + Numero(4, 8) + "71" + Numero(4, 8) + "76" +
              Numero(2, 8) + "77" + Numero(3, 8) + "99" + Numero(n, 8) + std::string(45, ' ') + "1");
  return l;
}

// Rows by table, each as the text of its filled columns ("COLUMN=value").
using TRetrato = std::map<std::string, std::vector<std::string>>;

// Columns of the moment of a run, not of the documents.
bool ColunaDoMomento(const std::string& c) {
  for (const char* p : {"HORA", "DATALAN", "DATAINCLU", "DATACAD", "DATAALT"})
    if (c.find(p) != std::string::npos) return true;
  return false;
}

// A column that holds a participant's code.
bool ColunaParticipante(const std::string& c) { return c.rfind("BDCODTER", 0) == 0 || c == "BDREMETENTE"; }

// Company prEmp's rows of the exit and entry tables, participants by document and name; with
// prParticipantes, the participants the database holds, by document, name and state.
TRetrato Retrato(const fs::path& prBanco, int prEmp, bool prParticipantes = true) {
  TConexaoBanco c;
  c.Conecta(prBanco.string());
  std::map<std::string, std::string> wParticipantes;
  TRetrato w;
  for (const auto& l : c.ConsultaSQL("SELECT BDCODTER, COALESCE(TRIM(BDCGCTER), ''), COALESCE(TRIM(BDNOMETER), ''), "
                                     "COALESCE(BDCODUF, 0) FROM TTERCEIRO")) {
    wParticipantes[l[0].AsString()] = "[" + l[1].AsString() + " " + l[2].AsString() + "]";
    if (prParticipantes) w["TTERCEIRO"].push_back(l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString());
  }
  for (const auto& t : c.ConsultaSQL("SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R WHERE "
                                     "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND "
                                     "(R.RDB$RELATION_NAME STARTING WITH 'OKA_EMP_TMOVSAI' OR R.RDB$RELATION_NAME "
                                     "STARTING WITH 'OKA_EMP_TMOVENT') AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F "
                                     "WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_NAME = 'BDCODEMP')")) {
    const std::string wTabela = t[0].AsString();
    std::vector<std::string> wColunas;
    for (const auto& f : c.ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" +
                                       wTabela + "' ORDER BY RDB$FIELD_POSITION"))
      wColunas.push_back(f[0].AsString());
    std::vector<std::string> wLinhas;
    for (const auto& l : c.ConsultaSQL("SELECT * FROM " + wTabela + " WHERE BDCODEMP = " + std::to_string(prEmp))) {
      std::string r;
      for (size_t i = 0; i < l.size() && i < wColunas.size(); ++i) {
        if (l[i].IsNull() || ColunaDoMomento(wColunas[i])) continue;
        std::string v = l[i].AsString();
        if (ColunaParticipante(wColunas[i])) {
          const auto p = wParticipantes.find(v);
          if (p != wParticipantes.end()) v = p->second;
        }
        r += (r.empty() ? "" : " ") + wColunas[i] + "=" + v;
      }
      wLinhas.push_back(r);
    }
    if (wLinhas.empty()) continue;
    std::sort(wLinhas.begin(), wLinhas.end());
    w[wTabela] = std::move(wLinhas);
  }
  if (prParticipantes) std::sort(w["TTERCEIRO"].begin(), w["TTERCEIRO"].end());
  return w;
}

std::string Texto(const TRetrato& prRetrato) {
  std::string w;
  for (const auto& [t, l] : prRetrato)
    for (const auto& r : l) w += t + " " + r + "\n";
  return w;
}

// The rows that differ between two pictures' texts: "-" the expected's, "+" the obtained's.
std::string Diferencas(const std::string& prEsperado, const std::string& prObtido) {
  auto wLinhas = [](const std::string& s) {
    std::multiset<std::string> w;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) w.insert(l);
    return w;
  };
  const auto a = wLinhas(prEsperado), b = wLinhas(prObtido);
  std::string w;
  for (const auto& l : a)
    if (!b.count(l)) w += "-" + l + "\n";
  for (const auto& l : b)
    if (!a.count(l)) w += "+" + l + "\n";
  return w;
}

fs::path ArquivoRetrato() { return fs::path(ESCRITA_FIXTURES_DIR) / "sintegra" / "transporte_comunicacao_retrato.txt"; }

class ImportarSintegraTransporte : public teste::TBancoCriadoComandoTeste {
protected:
  fs::path FArquivo;

  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
    FArquivo = GravaLinhas("SINTEGRA.TXT", Arquivo());
  }
  std::string Importa(int prEmp) const {
    return "importar sintegra --empresa " + std::to_string(prEmp) + " --inicio 2024-03-01 --fim 31/03/2024 " +
           teste::EmAspasShell(FArquivo.string());
  }
  // The command run with the test hook ESCRITA_TESTE_INTERROMPE at checkpoint prPonto.
  int Interrompida(const std::string& prArgs, const std::string& prPonto, std::string& prSaida) const {
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=" + teste::EmAspasShell(prPonto) + " " +
                                 teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                                 teste::EmAspasShell(FBanco.string()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char wBuf[512];
      size_t n;
      while ((n = std::fread(wBuf, 1, sizeof wBuf, p)) > 0) prSaida.append(wBuf, n);
      wStatus = ::pclose(p);
    }
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }
};

TEST_F(ImportarSintegraTransporte, TheDocumentsAreStoredAsBeforeOnceAndOnlyInTheirCompany) {
  std::string s;
  const std::string wOutraAntes = Texto(Retrato(FBanco, 2, false));
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  // Five exits (three CT-e, the communication and the energy note), none held back. Staged, they
  // are checked as the other staged exits are: the review of the exits held in memory also listed,
  // without holding them back, a CT-e without access key, the note models without a species and
  // the taker abroad's CFOP (then "inconsistentes: 5").
  EXPECT_NE(s.find("documentos importados: 5; já gravados: 0; inconsistentes: 0; recusados: 0"), std::string::npos) << s;
  ConfereLivros("primeira");
  const std::string wObtido = Texto(Retrato(FBanco, 1));
  if (std::getenv("ESCRITA_RETRATO_GRAVAR")) {
    fs::create_directories(ArquivoRetrato().parent_path());
    std::ofstream(ArquivoRetrato(), std::ios::binary) << wObtido;
  }
  std::ifstream f(ArquivoRetrato(), std::ios::binary);
  ASSERT_TRUE(f.good()) << ArquivoRetrato();
  const std::string wEsperado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Diferencas(wEsperado, wObtido), "");
  // What the picture holds, read plainly: the carried notes, the services, the complements.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 5);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAICARTR where BDCODEMP = 1"), 4);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAITELCONV where BDCODEMP = 1"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAICTR where BDCODEMP = 1"), 3);
  // The FOB CT-e's sender and the CIF one's carried note name the parties new to the database.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAICTR c join TTERCEIRO t on t.BDCODTER = c.BDREMETENTE "
                  "where c.BDCODEMP = 1 and t.BDCGCTER = '33.444.555/0002-62'"),
            1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAICARTR c join TTERCEIRO t on t.BDCODTER = c.BDCODTER "
                  "where c.BDCODEMP = 1 and t.BDCGCTER = '44.555.666/0001-81'"),
            1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAITELCONV c join OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and "
                  "s.BDCHAVE = c.BDCHAVE where c.BDCODEMP = 1 and c.BDCODTER = s.BDCODTER"),
            3);
  EXPECT_EQ(Valor("select cast(sum(BDVLRCONTAB) * 100 as bigint) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"),
            123456 + 65432 + 98765 + 250000 + 25990 + 158732);

  // Again: nothing more.
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 5;"), std::string::npos) << s;
  EXPECT_EQ(Diferencas(wObtido, Texto(Retrato(FBanco, 1))), "");
  ConfereLivros("segunda");

  // Another company: refused, its rows as they were.
  EXPECT_EQ(Escrita(Importa(2), s), 1) << s;
  EXPECT_NE(s.find("O arquivo selecionado não pertence a esta empresa!"), std::string::npos) << s;
  EXPECT_EQ(Texto(Retrato(FBanco, 2, false)), wOutraAntes);
  EXPECT_EQ(Diferencas(wObtido, Texto(Retrato(FBanco, 1))), "");
  ConfereLivros("outra empresa");
}

TEST_F(ImportarSintegraTransporte, CtrlCAtAnyCheckpointLeavesNothingAndTheRunAfterStoresAll) {
  std::string s;
  const std::string wAntes = Texto(Retrato(FBanco, 1));
  ASSERT_EQ(Interrompida(Importa(1), "contar", s), 0) << s;
  const std::string cMarca = "escrita: pontos de interrupção: ";
  const size_t m = s.find(cMarca);
  ASSERT_NE(m, std::string::npos) << s;
  const long long wPontos = std::stoll(s.substr(m + cMarca.size()));
  // "contar" ran the import whole: undo it by a fresh database.
  fs::remove(FBanco);
  CriaBanco("banco.fdb");
  for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                        "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
    ASSERT_EQ(Escrita(a, s), 0) << s;
  for (const std::string& wPonto : {std::string("1"), std::to_string(wPontos / 2), std::string("pacote de saídas"),
                                    std::string("confirmacao")}) {
    SCOPED_TRACE(wPonto);
    EXPECT_EQ(Interrompida(Importa(1), wPonto, s), 1) << s;
    EXPECT_NE(s.find("interrompido (Ctrl-C): nada foi gravado."), std::string::npos) << s;
    EXPECT_EQ(Diferencas(wAntes, Texto(Retrato(FBanco, 1))), "");
    ConfereLivros(wPonto);
  }
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 5;"), std::string::npos) << s;
  ConfereLivros("depois");
}

}  // namespace ImportarSintegraTransporteComandoTest_
}  // namespace escrita
