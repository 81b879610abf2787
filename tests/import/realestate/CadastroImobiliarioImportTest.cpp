// File imports of the real-estate registries: developments keyed by line in the session and by the
// server at confirmation, units numbered within their development (again from the stored codes at
// confirmation, so a second run adds instead of colliding), the RET options read only for a
// company that opts, errors of a line that leave the run going, and the address and phone splits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/realestate/uImportacaoCadImobiliario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace cadastro_imobiliario_import_test {

class CadastroImobImport : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  std::string FArquivo = ::testing::TempDir() + std::to_string(::getpid()) + "_cadastro_imob.csv";
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  void TearDown() override { std::remove(FArquivo.c_str()); }
  void SetUp() override {
    Exec("insert into OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) values (4, '01')");
    Exec("insert into OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) values (5, '02')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Dono', '11.222.333/0001-81')");
    for (int e : {1, 2})
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'Incorporadora')");
  }
  // Two stored developments of the company, written through the registry's manager.
  void Empreendimentos(int prEmp) {
    auto* d = TOKA_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(FDono.get(), true);
    d->Open();
    for (const auto& [c, n] : std::vector<std::pair<int, const char*>>{{3, "Residencial A"}, {8, "Residencial B"}}) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(prEmp);
      d->FN("BDCODEMPREENDIMENTO").SetAsInteger(c);
      d->FN("BDNOMEEMPRE").SetAsString(n);
      d->FN("BDTIPOEMPREEND").SetAsInteger(4);
      d->FN("BDCODNATEMPREEND").SetAsInteger(5);
      d->Post();
    }
  }
  template <class T>
  T* Importa(int prEmp, const std::vector<std::string>& prLinhas, bool prConfirma = true) {
    std::ofstream f(FArquivo, std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
    f.close();
    auto* w = T::CreateMgr(FDono.get());
    w->SetCodEmp(prEmp);
    w->SetArquivo(FArquivo);
    w->Execute();
    if (prConfirma) {
      auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
      u->SetListaDAO({w->GetDAO()});
      u->SetSemTela(true);
      EXPECT_TRUE(u->ExecutaImportacao());
    }
    return w;
  }
  static std::vector<std::string> Erros(TImportacaoEmpreendimentoPadraoMGR* w) {
    std::vector<std::string> v;
    for (int i = 0; i < w->GetInconsistencias()->Count(); ++i)
      if (w->GetInconsistencias()->Items(i).FTipo == tiErro) v.push_back(w->GetInconsistencias()->Items(i).FMensagem);
    return v;
  }
  static std::string Valor(TDAOFactory* d, const char* c) {
    TField* f = d->FindField(c);
    return !f || f->IsNull() ? std::string("-") : f->AsCurrency().ToFixed(2, '.');
  }
  static std::string Col(TDAOFactory* d, const char* c) {
    TField* f = d->FindField(c);
    return !f || f->IsNull() ? std::string("-") : f->AsString();
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> v;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
      v.push_back(w);
    }
    return v;
  }
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
  // A unit line of 24 positions: development, description, phone and the four RET positions.
  static std::string Unidade(const std::string& prEmpre, const std::string& prDescricao,
                             const std::string& prFone = "(11) 5555-1234", const std::string& prRET = ",,,") {
    return prEmpre + ",01,02," + prDescricao + ",Rua das Flores,10,Centro,3550308,01001000,1,11.222.333/0001-81," +
           "1234.5,bloco 2,1,2,1,80.5,0.125,u@x.com," + prFone + "," + prRET;
  }
};

TEST(CadastroImobSplit, AddressesAndPhonesAreSplitIntoTheirParts) {
  struct {
    const char* Texto;
    const char* Tipo;
    const char* Rua;
  } wEnderecos[] = {{"Rua das Flores", "Rua", "das Flores"},
                    {"AV. Paulista", "AV.", "Paulista"},
                    {"Alameda Santos", "Alameda", "Santos"},
                    {"Ruas Novas", "", "Ruas Novas"},
                    {"", "", ""}};
  for (const auto& c : wEnderecos) {
    TDadosEnderecamento e;
    e.SetDadosEnderecamento(c.Texto);
    EXPECT_EQ(e.FLogradouro, c.Tipo) << c.Texto;
    EXPECT_EQ(e.FEndereco, c.Rua) << c.Texto;
  }
  struct {
    const char* Texto;
    const char* DDD;
    const char* Fone;
  } wFones[] = {{"(11) 5555-1234", "11", "5555-1234"}, {"11 55551234", "11", "55551234"},
                {"5555-1234", "", "5555-1234"},        {"(AB) 5555", "AB", "5555"},
                {"", "", ""}};
  for (const auto& c : wFones) {
    TDadosFoneFax f;
    f.SetDadosFoneFax(c.Texto);
    EXPECT_EQ(f.FDDDFone, c.DDD) << c.Texto;
    EXPECT_EQ(f.FFone, c.Fone) << c.Texto;
  }
}

TEST_F(CadastroImobImport, DevelopmentsAreKeyedByLineInTheSessionAndByTheServerAtConfirmation) {
  const std::vector<std::string> wArquivo = {
      "Torre Norte,1,2,\"Rua das Flores\",100,Centro,01001000,3550308,sala 1,INCC,2026,1234.56,15032024,"
      "2000000,n@x.com,(11) 5555-1234",
      "Torre Sul,1,2,,200,Centro,01001000,3550308,,,2027,1.5,,,,AB 4444-1234",
      "Torre Leste",
      "Torre Ruim,1,2,,,,,,,,,abc"};
  auto* w = Importa<TImportacaoCadEmpreendimentoMGR>(1, wArquivo, false);
  // An amount that is no amount is an error of its line (never 0), and the run goes on.
  const auto wErros = Erros(w);
  ASSERT_EQ(wErros.size(), 1u);
  EXPECT_EQ(wErros[0].rfind("Linha 4: ", 0), 0u) << wErros[0];
  std::vector<std::string> wEncenados;
  TDAOFactory* d = w->GetDAO();
  for (d->First(); !d->Eof(); d->Next())
    wEncenados.push_back(Col(d, "BDCODEMPREENDIMENTO") + "|" + Col(d, "BDNOMEEMPRE") + "|" + Col(d, "BDLOGRADOURO") +
                         "|" + Col(d, "BDENDERECO") + "|" + Valor(d, "BDAREATERRENO") + "|" + Col(d, "BDDDD") + "|" +
                         Col(d, "BDTELEFONE") + "|" + Col(d, "BDCEP"));
  EXPECT_EQ(wEncenados, (std::vector<std::string>{
                            "1|Torre Norte|Rua|das Flores|1234.56|11|5555-1234|01001-000",
                            "2|Torre Sul|-|-|1.50|-|4444-1234|01001-000",
                            "3|Torre Leste|-|-|-|-|-|-",
                        }));
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
  u->SetListaDAO({w->GetDAO()});
  u->SetSemTela(true);
  ASSERT_TRUE(u->ExecutaImportacao());
  const std::string wSQL =
      "select BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDVLRORC, BDDATAVLRORC from OKA_EMP_TCADEMPREENDIMENTO where "
      "BDCODEMP = ";
  const auto wPrimeira = Linhas(wSQL + "1 order by BDCODEMPREENDIMENTO");
  ASSERT_EQ(wPrimeira.size(), 3u);
  EXPECT_NE(wPrimeira[0].find("1|Torre Norte|2000000|15/03/2024"), std::string::npos) << wPrimeira[0];
  // The same file again adds three developments under new codes (the line numbers collide no more).
  Importa<TImportacaoCadEmpreendimentoMGR>(1, wArquivo);
  const auto wSegunda = Linhas("select BDCODEMPREENDIMENTO from OKA_EMP_TCADEMPREENDIMENTO where BDCODEMP = 1 "
                               "order by BDCODEMPREENDIMENTO");
  ASSERT_EQ(wSegunda.size(), 6u);
  // Another company's file keeps to its own rows.
  Importa<TImportacaoCadEmpreendimentoMGR>(2, {"Torre Oeste"});
  EXPECT_EQ(Linhas("select BDNOMEEMPRE from OKA_EMP_TCADEMPREENDIMENTO where BDCODEMP = 2"),
            (std::vector<std::string>{"Torre Oeste"}));
  EXPECT_EQ(Linhas(wSQL + "1 order by BDCODEMPREENDIMENTO").size(), 6u);
  Livros();
}

TEST_F(CadastroImobImport, UnitsAreNumberedWithinTheirDevelopmentAndASecondRunContinuesTheStoredCodes) {
  Empreendimentos(1);
  Empreendimentos(2);
  const std::vector<std::string> wArquivo = {Unidade("Residencial A", "A1"), Unidade("Residencial A", "A2"),
                                             Unidade("Residencial B", "B1"), Unidade("Residencial A", "A3"),
                                             Unidade("Residencial C", "C1"), Unidade("Residencial A", "AX", "(XY) 5555")};
  auto* w = Importa<TImportacaoCadUnidadeImobiliariaMGR>(1, wArquivo, false);
  const auto wErros = Erros(w);
  ASSERT_EQ(wErros.size(), 2u);
  EXPECT_EQ(wErros[0], "Unidade imobiliária \"C1\" - Empreendimento Residencial C não encontrado!");
  // A non-numeric area code is an error of its line; the run went on past it.
  EXPECT_EQ(wErros[1].rfind("Linha 6: ", 0), 0u) << wErros[1];
  std::vector<std::string> wEncenados;
  TDAOFactory* d = w->GetDAO();
  for (d->First(); !d->Eof(); d->Next())
    wEncenados.push_back(Col(d, "BDCODEMPREENDIMENTO") + "-" + Col(d, "BDCODIGOUNIIMOB") + "|" + Col(d, "BDDESCRICAO"));
  std::sort(wEncenados.begin(), wEncenados.end());
  EXPECT_EQ(wEncenados, (std::vector<std::string>{"3-1|A1", "3-2|A2", "3-3|A3", "8-1|B1"}));
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
  u->SetListaDAO({w->GetDAO()});
  u->SetSemTela(true);
  ASSERT_TRUE(u->ExecutaImportacao());
  const std::string wSQL =
      "select BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO, BDLOGRADOURO, BDENDERECO, BDCODTER, BDAREA, "
      "BDDDDUNID, BDTELEFONE, BDOPTANTERET, BDDATADORET from OKA_BASE_TCADUNIDIMOBILIARIA where BDCODEMP = ";
  const std::string wOrdem = " order by BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB";
  EXPECT_EQ(Linhas(wSQL + "1" + wOrdem),
            (std::vector<std::string>{"3|1|A1|Rua|Rua das Flores|45|1234,5|11|5555-1234|-|-",
                                      "3|2|A2|Rua|Rua das Flores|45|1234,5|11|5555-1234|-|-",
                                      "3|3|A3|Rua|Rua das Flores|45|1234,5|11|5555-1234|-|-",
                                      "8|1|B1|Rua|Rua das Flores|45|1234,5|11|5555-1234|-|-"}));
  // The second run numbers after the stored units of each development.
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(1, wArquivo);
  std::vector<std::string> wCodigos;
  for (const auto& l : Linhas("select BDCODEMPREENDIMENTO || '-' || BDCODIGOUNIIMOB || '|' || BDDESCRICAO from "
                              "OKA_BASE_TCADUNIDIMOBILIARIA where BDCODEMP = 1" + wOrdem))
    wCodigos.push_back(l);
  EXPECT_EQ(wCodigos, (std::vector<std::string>{"3-1|A1", "3-2|A2", "3-3|A3", "3-4|A1", "3-5|A2", "3-6|A3", "8-1|B1",
                                                "8-2|B1"}));
  // Company 2 numbers its own developments from 1.
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(2, {Unidade("Residencial B", "B9")});
  EXPECT_EQ(Linhas("select BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB from OKA_BASE_TCADUNIDIMOBILIARIA where "
                   "BDCODEMP = 2"),
            (std::vector<std::string>{"8|1"}));
  Livros();
}

TEST_F(CadastroImobImport, TheRETPositionsAreReadOnlyForACompanyThatOptsAndAUnitThatDoes) {
  Empreendimentos(1);
  Empreendimentos(2);
  Exec("update TEMPRESAS set BDOPTANTERET = 'TRUE' where BDCODEMP = 2");
  const std::vector<std::string> wArquivo = {Unidade("Residencial A", "U1", "", "SIM,052024,S,N"),
                                             Unidade("Residencial A", "U2", "", "NAO,052024,S,S")};
  const std::string wSQL = "select BDDESCRICAO, BDOPTANTERET, BDDATADORET, BDENQPMCMV, BDCONTRATOALIEN, BDDDDUNID "
                           "from OKA_BASE_TCADUNIDIMOBILIARIA where BDCODEMP = ";
  struct {
    int Emp;
    std::vector<std::string> Gravadas;
  } wCasos[] = {
      // Not opting: positions 20 to 23 are ignored.
      {1, {"U1|-|-|-|-|-", "U2|-|-|-|-|-"}},
      // Opting: a unit that opts takes 21 to 23; one that does not leaves them unread.
      {2, {"U1|TRUE|202405|TRUE|FALSE|-", "U2|FALSE|-|-|-|-"}},
  };
  for (const auto& c : wCasos) {
    Importa<TImportacaoCadUnidadeImobiliariaMGR>(c.Emp, wArquivo);
    EXPECT_EQ(Linhas(wSQL + std::to_string(c.Emp) + " order by BDDESCRICAO"), c.Gravadas) << c.Emp;
  }
  Livros();
}

TEST_F(CadastroImobImport, ContractsAreRefusedForEachMissingLinkAndStoredUnderNewKeysEveryRun) {
  Empreendimentos(1);
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(1, {Unidade("Residencial A", "A1"), Unidade("Residencial A", "A2"),
                                                   Unidade("Residencial B", "B1")});
  const std::string t = "11.222.333/0001-81";
  struct {
    std::string Linha;
    const char* Erro;
  } wCasos[] = {
      {"x,3,1," + t + "," + t + ",C-1,15032024,2,1000.00,50.00,obs", nullptr},
      {"x,3,2," + t + "," + t + ",C-2,16032024,3,2000.00,,", nullptr},
      {"x,3,1," + t + "," + t + ",C-3,17032024,1,", nullptr},
      // Unit 2 exists, but in development 3.
      {"x,8,2," + t + "," + t + ",C-4,15032024,2,1.00", "Empreendimento: 8 e unidade imobiliária: 2 não vinculados"},
      {"x,3,1,99.999.999/0001-91," + t + ",C-5,15032024,2", "Vendedor/Locador não encontrado"},
      {"x,3,1," + t + ",99.999.999/0001-91,C-6,15032024,2", "Comprador/Locatário não encontrado"},
      {"x,3,1," + t + "," + t + ",,15032024,2", "Número do contrato não pode ser vazio"},
      {"x,3,1," + t + "," + t + ",C-8,,2", "Registro: 8: Data não informada"},
      {"x,3,1," + t + "," + t + ",C-9,15032024,", "Natureza de transação não pode ser vazia"},
  };
  std::vector<std::string> wArquivo, wEsperados;
  for (const auto& c : wCasos) {
    wArquivo.push_back(c.Linha);
    if (c.Erro) wEsperados.push_back(c.Erro);
  }
  auto* w = Importa<TImportacaoCadContratoImobMGR>(1, wArquivo);
  EXPECT_EQ(Erros(w), wEsperados);
  const std::string wSQL = "select BDNRCONTRATO, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDCODVENDEDOR, BDCODCOMPRADOR, "
                           "BDDTCONTRATO, BDNATTRANS, BDVLRCONTRATO, BDVLRCOMISSAO, BDDESCCOMP from "
                           "TCONTRATO_IMOBILIARIO where BDCODEMP = ";
  // Nature "1" is stored as "0", "2" as "1", any other as it stands.
  const std::vector<std::string> wGravadas = {"C-1|3|1|45|45|15/03/2024|1|1000|50|obs",
                                              "C-2|3|2|45|45|16/03/2024|3|2000|-|-",
                                              "C-3|3|1|45|45|17/03/2024|0|-|-|-"};
  EXPECT_EQ(Linhas(wSQL + "1 order by BDNRCONTRATO"), wGravadas);
  // A second run of the file adds the three contracts again under keys of their own.
  Importa<TImportacaoCadContratoImobMGR>(1, wArquivo);
  EXPECT_EQ(Linhas("select count(distinct BDCHAVE) from TCONTRATO_IMOBILIARIO where BDCODEMP = 1"),
            (std::vector<std::string>{"6"}));
  // Another company has no such units: every line is refused and nothing is written for it.
  auto* o = Importa<TImportacaoCadContratoImobMGR>(2, {wCasos[0].Linha}, false);
  EXPECT_EQ(Erros(o), (std::vector<std::string>{"Empreendimento: 3 e unidade imobiliária: 1 não vinculados"}));
  EXPECT_TRUE(Linhas(wSQL + "2").empty());
  Livros();
}

}  // namespace cadastro_imobiliario_import_test
}  // namespace escrita
