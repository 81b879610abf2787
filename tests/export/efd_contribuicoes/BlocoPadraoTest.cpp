// The block framework of the EFD Contribuições file: lines and values, the register counter, the
// framing of a block and block 9's totals, the participant test and account registration.

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBloco9.h"
#include "export/efd_contribuicoes/uBlocoA.h"
#include "export/efd_contribuicoes/uBlocoC.h"
#include "export/efd_contribuicoes/uBlocoD.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace BlocoPadraoTest_ {

std::vector<std::string> Linhas(const TStringListWriter& prLista) {
  std::vector<std::string> w;
  for (int i = 0; i < prLista.Count(); ++i) w.emplace_back(prLista.Strings(i));
  return w;
}

// A register of a code, an empty field and a text.
constexpr arquivo::TCampoRegistro cCamposEnsaio[] = {arquivo::N("NUM"), arquivo::C("VAZIO"), arquivo::C("TXT")};
constexpr arquivo::TRegistro cEnsaio{"REG", cCamposEnsaio};

// A writer that adds its lines by the register's table, as the block writers do.
class TBlocoEnsaio : public TBlocoPadrao {
public:
  using TBlocoPadrao::TBlocoPadrao;
  void Escreve(std::initializer_list<arquivo::TValorCampo> prValores) { AddLinha(cEnsaio, prValores); }
};

// One value as a field of the given form writes it.
std::string Campo(const arquivo::TCampoRegistro& prCampo, const arquivo::TValorCampo& prValor) {
  const arquivo::TCampoRegistro wCampos[] = {prCampo};
  const std::string w = arquivo::Linha(arquivo::TRegistro{"X", wCampos}, {prValor});
  return w.substr(3, w.size() - 4);
}

// The driver as the writers see it: the owner that holds the inconsistency list.
class TDonoEnsaio : public TComponent, public TDonoBlocos {
public:
  TDonoEnsaio() : TComponent(nullptr) {}
  TInconsistencias_KVT* GetInconsistencias() override { return &FLista; }
  TInconsistencias_KVT FLista{nullptr};
};

TEST(ContribuicoesLinhas, CamposValoresEAliquotasEmQualquerLocale) {
  TDonoEnsaio wDono;
  TBlocoEnsaio w(nullptr, nullptr);
  w.Escreve({1, "", "x"});
  EXPECT_EQ(Linhas(w.GetListaBlocoPrinc()), std::vector<std::string>{"|REG|1||x|"});
  EXPECT_EQ(w.GetContaRegistros()->GetQuantidadeReg("reg"), 1);

  for (const char* wLocale : {"C", "pt_BR.UTF-8"}) {
    std::setlocale(LC_ALL, wLocale);
    SCOPED_TRACE(wLocale);
    using arquivo::TValorCampo;
    const arquivo::TCampoRegistro wValor = arquivo::V("VL"), wAliquota = arquivo::V("ALIQ", 8, 4);
    EXPECT_EQ(Campo(wValor, Currency(1234.5)), "1234,50");
    EXPECT_EQ(Campo(wValor, Currency(1234567.891)), "1234567,89");
    EXPECT_EQ(Campo(wValor, Currency(0)), "0,00");
    EXPECT_EQ(Campo(wValor, TValorCampo::SeInformado(Currency(-1))), "");
    EXPECT_EQ(Campo(wValor, Currency(-1)), "-1,00");
    EXPECT_EQ(Campo(wAliquota, Currency(1.65)), "1,6500");
    EXPECT_EQ(Campo(wAliquota, TValorCampo::SeInformado(Currency(0))), "0,0000");
    EXPECT_EQ(Campo(wAliquota, TValorCampo::SeInformado(Currency(-1))), "");
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(TBlocoPadrao::GetConfCFOP(51021), "5102");
  EXPECT_EQ(TBlocoPadrao::GetConfCFOP(0), "");
}

TEST(ContribuicoesContador, NomesSemCaixaZeradosENegativos) {
  TContaRegistros c;
  c.SomaRegistro("c170", false, 1);
  c.SomaRegistro("C170", false, 2);
  ASSERT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Ordenados()[0].first, "c170");
  EXPECT_EQ(c.GetQuantidadeReg("C170"), 3);
  c.SomaRegistro("C175", true, 5);  // absent and zeroed: nothing added
  EXPECT_EQ(c.Count(), 1);
  c.SomaRegistro("C100", false, 2);
  c.SomaRegistro("C100", false, -2);
  EXPECT_EQ(c.GetQuantidadeReg("C100"), 0);
  EXPECT_EQ(c.GetQuantidadeBloco(), 4);  // 3 + 0 + the closing line
  c.SomaRegistro("C170", true, 0);
  EXPECT_EQ(c.GetQuantidadeReg("C170"), 0);
}

TEST(ContribuicoesBlocos, BlocoVazioEBloco9FechamOArquivo) {
  TDonoEnsaio wDono;
  TBloco wBloco(&wDono, {7}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), nullptr);

  // Block A without movement: "|A001|1|" and "|A990|2|".
  TStringListWriter wArquivo;
  wBloco.BlocoA()->SetDadosBlocoPrincipal(wArquivo);
  EXPECT_EQ(Linhas(wArquivo), (std::vector<std::string>{"|A001|1|", "|A990|2|"}));

  // Block D with one D010 and two D100 lines counted, written by the memory-kept frame.
  TBlocoD& wD = *wBloco.BlocoD();
  wD.GetListaBlocoPrinc().Add("|D010|11222333000181|");
  wD.GetContaRegistros()->SomaRegistro("D010", false, 1);
  wD.GetListaBlocoPrinc().Add("|D100|...|");
  wD.GetListaBlocoPrinc().Add("|D100|...|");
  wD.GetContaRegistros()->SomaRegistro("d100", false, 2);
  wD.SetDadosBlocoPrincipal(wArquivo);
  // A register brought back to 0 gets no 9900 line.
  wBloco.BlocoC()->GetContaRegistros()->SomaRegistro("C170", false, 1);
  wBloco.BlocoC()->GetContaRegistros()->SomaRegistro("C170", false, -1);

  TBloco9& w9 = *wBloco.Bloco9();
  w9.GetReg9001();
  w9.SetDadosBlocoPrincipal(wArquivo);
  const std::vector<std::string> wEsperado{
      "|A001|1|",      "|A990|2|",      "|D001|0|",      "|D010|11222333000181|", "|D100|...|", "|D100|...|",
      "|D990|5|",      "|9001|0|",      "|9900|A001|1|", "|9900|A990|1|",         "|9900|D001|1|",
      "|9900|D010|1|", "|9900|d100|2|", "|9900|D990|1|", "|9900|9001|1|",         "|9900|9900|10|",
      "|9900|9990|1|", "|9900|9999|1|", "|9990|13|",     "|9999|20|"};
  EXPECT_EQ(Linhas(wArquivo), wEsperado);
  // R = 6 registers: R + 4 lines of 9900, 9990 = R + 7, 9999 = every line of the file.
  EXPECT_EQ(static_cast<int>(wEsperado.size()), 20);

  // The next company starts from empty counters and lines.
  w9.LimpaDados();
  wBloco.LimpaDados();
  EXPECT_EQ(wBloco.BlocoD()->GetQuantidadeBloco(), 1);
  EXPECT_EQ(wBloco.BlocoD()->GetListaBlocoPrinc().Count(), 0);
  EXPECT_EQ(w9.GetListaBlocoPrinc().Count(), 0);
}

TEST(ContribuicoesParticipante, NFCeSoComDocumentoValidoOuEstrangeiro) {
  teste::TBancoTeste wBanco;
  struct TCaso {
    const char* Modelo;
    int CodTer;
    int Pais;
    const char* Documento;
    bool Exporta;
  } cCasos[] = {
      {"65", 12, 30, "111.111.111-11", false},  // repeated digits, even with punctuation
      {"65", 12, 30, "11111111111", false},
      {"65", 12, 105, "111.111.111-11", true},  // foreign participant
      {"65", 12, 30, "529.982.247-25", true},   // a valid CPF
      {"65", 12, 30, "529.982.247-26", false},  // wrong check digits
      {"55", 12, 30, "", true},
      {"55", 0, 30, "529.982.247-25", false},   // no participant
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::string(c.Modelo) + " " + c.Documento + " " + std::to_string(c.Pais));
    TComponent wDono(nullptr);
    TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
    q->CommandText("select cast('" + std::string(c.Modelo) + "' as varchar(5)) BDMODELO, " + std::to_string(c.CodTer) +
                   " BDCODTER, " + std::to_string(c.Pais) + " BDCODPAISTER, cast('" + c.Documento +
                   "' as varchar(20)) BDCGCTER from rdb$database");
    EXPECT_EQ(TBlocoPadrao::ExportaParticipante(*q), c.Exporta);
  }
}

TEST(ContribuicoesConta0500, RegistroUnicoComReferencialEMensagens) {
  teste::TBancoTeste wBanco;
  TDonoEnsaio wDono;
  TBloco wBloco(&wDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBloco0& w0 = *wBloco.Bloco0();

  // Nothing given: no record and no message, even with register and key.
  EXPECT_EQ(w0.fGuardaCODCTA(" ", "", " ", "", "", "", "C170", "15", ""), nullptr);
  EXPECT_EQ(wDono.FLista.Count(), 0);

  TCOD_CTA* a = w0.fGuardaCODCTA("101", "2024", "3", "", "", "1.01", "C170", "15", "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->DT_ALT, EncodeDate(2024, 3, 1));
  EXPECT_EQ(a->CTALON, "1.01");
  TCOD_CTA* b = w0.fGuardaCODCTA("101", "2024", "3", "9001", "10", "", "C170", "16", "");
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->COD_TPLAREF, "9001");
  EXPECT_EQ(b->COD_PLAPADRAOREF, "10");
  EXPECT_EQ(wBloco.DaoAgregado()->FListaCodigos->ListaCOD_CTA().Count(), 1);
  ASSERT_EQ(wDono.FLista.Count(), 1);
  EXPECT_NE(wDono.FLista.Items(0).FMensagem.find("Conta 101 - Conta referencial não informada para o registro C170"),
            std::string::npos);

  // An account known only by its year is answered, never collected.
  TCOD_CTA* c = w0.fGuardaCODCTA("", "2024", "", "", "", "", "F100", "17", "");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(wBloco.DaoAgregado()->FListaCodigos->ListaCOD_CTA().Count(), 1);
}

// The writers kept in memory (block D the first) register accounts by their own rules: the code to
// export stands for the on-line account whenever the company exports the accounting account, and a
// missing referential account is told as required.
TEST(ContribuicoesConta0500, BlocosEmMemoriaComSuasRegras) {
  teste::TBancoTeste wBanco;
  TDonoEnsaio wDono;
  TBloco wBloco(&wDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoD& wD = *wBloco.BlocoD();
  TCOD_CTA* a = wD.fGuardaCODCTA("101", "2024", "3", "", "", "1.01", "D100", "15", "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->CTALON, "1.01");
  ASSERT_EQ(wDono.FLista.Count(), 1);
  EXPECT_NE(wDono.FLista.Items(0).FMensagem.find("Conta 101 - Conta referencial é obrigatória para o registro D100"),
            std::string::npos)
      << wDono.FLista.Items(0).FMensagem;
  // Exporting the accounting account: the code given, even empty (the writers block 0 serves keep
  // the account instead).
  wBloco.DaoAgregado()->FExportaContaContabil = true;
  EXPECT_EQ(wD.fGuardaCODCTA("102", "2024", "3", "9001", "10", "1.02", "D101", "15", "")->CTALON, "");
  EXPECT_EQ(wD.fGuardaCODCTA("103", "2024", "3", "9001", "10", "1.03", "D101", "15", "4411")->CTALON, "4411");
  EXPECT_EQ(wBloco.Bloco0()->fGuardaCODCTA("104", "2024", "3", "9001", "10", "1.04", "C170", "15", "")->CTALON, "104");
  EXPECT_EQ(wDono.FLista.Count(), 1);
  // Nothing given: no record.
  EXPECT_EQ(wD.fGuardaCODCTA(" ", "", " ", "", "", "", "D100", "15", ""), nullptr);
}

}  // namespace BlocoPadraoTest_
}  // namespace escrita::contribuicoes
