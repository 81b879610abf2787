// The base of the real-estate file importers: lines that are not blank numbered from 1, fields read
// strictly by position (not given past the end, an error of the line for a text that is not what
// the position holds), participants, developments and units found with bound values and exact
// names, and the message of a file without data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace importacao_empreendimento_padrao_test {

// A layout of five positions: text, integer, amount, date, reference; then a CNPJ, a development
// (name, type, nature) and a unit.
class TLeitorEmpreendimentoTeste : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TLeitorEmpreendimentoTeste, TImportacaoEmpreendimentoPadraoMGR)

public:
  TLeitorEmpreendimentoTeste(TComponent* prOwner) : TImportacaoEmpreendimentoPadraoMGR(prOwner) {}
  std::vector<std::string> FLidas;

protected:
  void PreencheRegistro(int prChaveSeq) override {
    std::string w = std::to_string(prChaveSeq) + "|" + GetStrArray(0) + "|" + std::to_string(GetIntArray(1)) + "|" +
                    GetCurrArray(2).ToFixed(2, '.') + "|" + std::to_string(static_cast<long>(GetDateArray(3).Value)) +
                    "|" + std::to_string(GetRefArray(4));
    if (GetStrArray(5) != "#") {
      const auto* t = GetTerceiro(GetStrArray(5));
      w += "|T" + (t ? std::to_string(t->FCodigo) : std::string("-"));
    }
    if (GetStrArray(6) != "#") {
      const auto* e = GetEmpreendimento(GetStrArray(6), GetStrArray(7), GetStrArray(8));
      w += "|E" + (e ? std::to_string(e->FCodigo) : std::string("-"));
    }
    if (GetStrArray(9) != "#") {
      const auto* u = GetUnidade(GetStrArray(9), 0);
      w += "|U" + (u ? std::to_string(u->FCodigo) : std::string("-"));
    }
    if (GetLinhaComErro()) w += "|erro";
    FLidas.push_back(w);
  }
};

class ImportacaoEmpreendimentoPadrao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  std::string FArquivo = ::testing::TempDir() + std::to_string(::getpid()) + "_empreendimento_padrao.csv";
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void TearDown() override { std::remove(FArquivo.c_str()); }
  TLeitorEmpreendimentoTeste* Le(const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
    f.close();
    auto* w = new TLeitorEmpreendimentoTeste(FDono.get());
    w->Inicializa();
    w->SetCodEmp(1);
    w->SetArquivo(FArquivo);
    w->Execute();
    return w;
  }
  std::vector<std::string> Itens(TLeitorEmpreendimentoTeste* w, TTipoInconsistencia prTipo) {
    std::vector<std::string> v;
    for (int i = 0; i < w->GetInconsistencias()->Count(); ++i)
      if (w->GetInconsistencias()->Items(i).FTipo == prTipo) v.push_back(w->GetInconsistencias()->Items(i).FMensagem);
    return v;
  }
};

TEST_F(ImportacaoEmpreendimentoPadrao, BlankLinesAreNoDataAndTakeNoNumber) {
  auto* w = Le({"", "   ", ""});
  EXPECT_TRUE(w->FLidas.empty());
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  w = Le({"\"Primeira\",7,1.5,15032024,052024", "", "  ", "Segunda"});
  ASSERT_EQ(w->FLidas.size(), 2u);
  const long wData = static_cast<long>(EncodeDate(2024, 3, 15).Value);
  EXPECT_EQ(w->FLidas[0], "1|Primeira|7|1.50|" + std::to_string(wData) + "|202405");
  // Positions past the end of a short line are not given.
  EXPECT_EQ(w->FLidas[1], "2|Segunda|-1|0.00|-1|-1");
}

TEST_F(ImportacaoEmpreendimentoPadrao, ATextThatIsNotWhatThePositionHoldsIsAnErrorOfItsLine) {
  struct Caso {
    const char* Linha;
    const char* Lido;
    bool Erro;
  } wCasos[] = {
      {"a,,,,", "1|a|-1|0.00|-1|-1", false},            // empty fields: not given
      {"a,x1,,,", "2|a|-1|0.00|-1|-1|erro", true},      // not an integer
      {"a,,abc,,", "3|a|-1|0.00|-1|-1|erro", true},     // not an amount (never 0 silently)
      {"a,,12,,0524", "4|a|-1|12.00|-1|-1", false},     // a four-character reference is none
      {"a,,,31022024,", "5|a|-1|0.00|0|-1|erro", true}, // 31 February
      {"a,,,,132024", "6|a|-1|0.00|-1|-1", false},      // month 13
      // A quoted comma stays in its field: the amount, then the reference in its place.
      {"a,,\"1.234,56\",,052024", "7|a|-1|1234.56|-1|202405", false},
  };
  std::vector<std::string> wLinhas;
  for (const auto& c : wCasos) wLinhas.push_back(c.Linha);
  auto* w = Le(wLinhas);
  ASSERT_EQ(w->FLidas.size(), std::size(wCasos));
  for (size_t i = 0; i < std::size(wCasos); ++i) EXPECT_EQ(w->FLidas[i], wCasos[i].Lido) << wCasos[i].Linha;
  const auto wErros = Itens(w, tiErro);
  ASSERT_EQ(wErros.size(), 3u);
  EXPECT_EQ(wErros[0].rfind("Linha 2: ", 0), 0u);
  EXPECT_NE(wErros[1].find("\"abc\""), std::string::npos);
}

TEST_F(ImportacaoEmpreendimentoPadrao, ParticipantsDevelopmentsAndUnitsAreFoundExactly) {
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador', '11.222.333/0001-81')");
  Exec("insert into OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) values (4, '01')");
  Exec("insert into OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) values (5, '02')");
  for (int e : {1, 2})
    Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDTIPOEMPREEND, "
         "BDCODNATEMPREEND) values (" + std::to_string(e) + ", " + std::to_string(2 + e) + ", 'Residencial Sol', 4, 5)");
  for (const char* s : {"(1, 3, 7, 'Apto 101')", "(1, 3, 8, 'Apto 1010')", "(2, 4, 9, 'Apto 1')"})
    Exec(std::string("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, "
                     "BDDESCRICAO) values ") + s);
  std::vector<std::string> wLinhas;
  // Ten lines of one unregistered CNPJ: ten attentions; three digits: invalid, no query.
  for (int i = 0; i < 10; ++i) wLinhas.push_back("n,,,,,99.888.777/0001-66");
  wLinhas.push_back("n,,,,,123");
  wLinhas.push_back("r,,,,,11222333000181,residencial sol ,1,2,apto 101");
  wLinhas.push_back("r,,,,,,Residencial Sol,1,3,1");
  wLinhas.push_back("r,,,,,,O'Brien,1,2,Apto 1'0");
  auto* w = Le(wLinhas);
  ASSERT_EQ(w->FLidas.size(), 14u);
  const auto wAtencoes = Itens(w, tiAtencao);
  ASSERT_EQ(wAtencoes.size(), 11u);
  EXPECT_EQ(wAtencoes[0],
            "O CNPJ/CPF 99.888.777/0001-66 informado não está cadastrado, por isso não será importado;");
  EXPECT_EQ(wAtencoes[9], wAtencoes[0]);
  EXPECT_EQ(wAtencoes[10], "O CNPJ/CPF 123 é inválido;");
  // The participant by its digits; the development by name in any case, type "1" as "01", of the
  // run's company; the unit by its whole description only.
  EXPECT_EQ(w->FLidas[11], "12|r|-1|0.00|-1|-1|T45|E3|U7");
  EXPECT_EQ(w->FLidas[12], "13|r|-1|0.00|-1|-1|E-|U-");
  // Quotes in names are values, never SQL.
  EXPECT_EQ(w->FLidas[13], "14|r|-1|0.00|-1|-1|E-|U-");
}

}  // namespace importacao_empreendimento_padrao_test
}  // namespace escrita
