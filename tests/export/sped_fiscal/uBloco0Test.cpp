// Block 0 of the EFD ICMS/IPI file: the layout version by the period's start, the company's
// identification (CNPJ or CPF, IE of MT, profile, activity), the establishment classification of
// industrial companies, address, phones and e-mail, substitute registrations, the accountant, the
// block's count; and the file a run writes, in the layout's encoding with CR LF.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uBloco0.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "core/uEmpresas_BemMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/Observacao.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace uBloco0Test_ {

namespace fs = std::filesystem;

TEST(Bloco0, VersaoDoLeiautePeloInicioDoPeriodo) {
  struct TCaso {
    TDateTime Ini;
    const char* Versao;
  };
  for (const TCaso& c : {TCaso{EncodeDate(2009, 12, 31), "002"}, TCaso{EncodeDate(2010, 1, 1), "003"},
                         TCaso{EncodeDate(2012, 6, 30), "005"}, TCaso{EncodeDate(2012, 7, 1), "006"},
                         TCaso{EncodeDate(2020, 1, 1), "014"}, TCaso{EncodeDate(2024, 12, 1), "018"},
                         TCaso{EncodeDate(2025, 1, 1), "019"}, TCaso{EncodeDate(2026, 3, 1), "020"},
                         TCaso{EncodeDate(2031, 1, 1), "025"}}) {
    SCOPED_TRACE(FormatDateTime("yyyymmdd", c.Ini));
    EXPECT_EQ(TBloco0::GetVersao(c.Ini), c.Versao);
  }
}

TEST(Bloco0, EmailEFones) {
  const std::string wLonga = "financeiro@empresa.com.br;contabil@empresa.com.br;fiscal@empresa.com.br";
  struct TCasoEmail {
    std::string Email;
    const char* Esperado;
  };
  for (const TCasoEmail& c : {
           TCasoEmail{wLonga, "financeiro@empresa.com.br;contabil@empresa.com.br"},
           TCasoEmail{"a@b.com.br, financeiro.departamento@empresa.com.br, c@d.com.br;x@y.com",
                      "a@b.com.br, financeiro.departamento@empresa.com.br"},
           TCasoEmail{std::string(58, 'a') + "@b.com.br", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@b"},
           TCasoEmail{"José@ação.com.br", "José@ação.com.br"},
       }) {
    SCOPED_TRACE(c.Email);
    EXPECT_EQ(TBloco0::GetCampoEmail(c.Email), c.Esperado);
  }
  struct TCasoFone {
    int DDD;
    const char* Fone;
    const char* Esperado;
  };
  for (const TCasoFone& c : {TCasoFone{11, "9.8765-4321", "11987654321"}, TCasoFone{51, "3333-4444", "5133334444"},
                             TCasoFone{1, "(0xx51) 3333-4444", "0133334444"}, TCasoFone{51, " - ", ""},
                             TCasoFone{0, "33334444", "0033334444"}}) {
    SCOPED_TRACE(c.Fone);
    EXPECT_EQ(TBloco0::GetCampoFone(c.DDD, c.Fone), c.Esperado);
  }
}

class Bloco0Empresa : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void SetUp() override {
    X("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (1, 'Porto Alegre', 23, 4314902)");
    CriaEmpresa();
  }
  // The company card as the registry keeps it.
  void CriaEmpresa() {
    X("delete from TEMPRESAS_REF where BDCODEMP = 7");
    X("delete from TEMPRESAS where BDCODEMP = 7");
    X("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODCID, BDIEEMP, BDPERFILSPED, "
      "BDATIVIDADESPED, BDNOMFANEMP, BDCEPEMP, BDLOGREMP, BDENDEMP, BDNUMEMP, BDCOMPLEMP, BDBAIEMP, BDDDDEMP, "
      "BDFONEEMP, BDEMAILEMP) values (7, 'Ação | Comércio de Peças Ltda', '12.345.678/0001-90', 23, 1, "
      "'096/1234567', 0, 1, '', '90.010-000', 'Rua', 'dos Andradas', '1234', 'sala 2', 'Centro', 51, "
      "'3333-4444', 'fiscal@acao.com.br')");
    X("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) values (7, 202001, 3)");
  }
  void X(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // The company's export parameters in force from prRef, saved as the parameter screen saves them,
  // with the values prCampos sets.
  void Parametros(int prRef, const std::function<void(TOKA_INT_TSPEDICMSMGR&)>& prCampos) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(m->GetChaveServidor(7, 0));
    m->SetREFERENCIA(prRef);
    prCampos(*m);
    m->Post();
  }

  // Block 0 of company 7 for a month, as the container builds it after the other blocks.
  std::vector<std::string> Bloco(TDateTime prIni, TContextoExportacaoSped prContexto = ceNormal,
                                 const std::function<void(TGuardaCodigos&)>& prColeta = {}) {
    TComponent wRun(nullptr);
    auto* wConta = new TContaReg(&wRun);
    auto* wCodigos = new TGuardaCodigos(&wRun);
    auto* a = new TDaoAgregadoSped(&wRun, 0, 0, 0, prIni, DateOf(EndOfTheMonth(prIni)), TDateTime(), 7, prContexto);
    wCodigos->SetDaoAgregadoSped(a);
    a->SetDAOEmpresa();
    // The export parameters in force, as the container hands them (none: an empty manager).
    auto* wConf = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wRun, false);
    wConf->getCodigoTipoExp(7, prIni);
    a->SetConfExpSped(wConf);
    if (prColeta) prColeta(*wCodigos);
    auto* b = new TBloco0(&wRun, wConta, wCodigos, false);
    FLista.Clear();
    b->SetInconsistencia(&FLista);
    b->Registros(a, nullptr, nullptr);
    std::vector<std::string> w;
    for (int i = 0; i < b->GetListaBloco0().Count(); ++i) w.push_back(b->GetListaBloco0()[i]);
    FContagem0000 = wConta->GetQtdeReg("0000");
    return w;
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : FLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
  TInconsistencias_KVT FLista{nullptr};
  int FContagem0000 = 0;
};

TEST_F(Bloco0Empresa, EnderecoComTipoDeLogradouroCabeEmSessentaCaracteres) {
  // The street type and a street of 55 characters (a pipe in it): the field holds the first 60
  // characters of both together.
  X("update TEMPRESAS set BDLOGREMP = 'Avenida', BDENDEMP = '" + std::string(30, 'x') + "|" + std::string(25, 'y') +
    "' where BDCODEMP = 7");
  const auto w = Bloco(EncodeDate(2024, 1, 1));
  ASSERT_GE(w.size(), 3u);
  const std::string wEsperado =
      "|0005|Ação  Comércio de Peças Ltda|90010000|Avenida " + std::string(30, 'x') + std::string(22, 'y') + "|1234|";
  EXPECT_EQ(w[2].substr(0, wEsperado.size()), wEsperado) << w[2];
}

TEST_F(Bloco0Empresa, ProdutosEUnidadesPorPeriodo) {
  // Registries of the product register and two company links (a service with its list code and a
  // good with its CEST), and a unit that the unit registry lacks.
  X("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  X("insert into TCODIGO_SERVICO (BDCODSER, BDSERVICO) values (1, '1.05')");
  X("insert into TCEST (BDCODCEST, BDCLASSCEST) values (1, '01.001.00')");
  // (item type 10, code 09 "Serviços", comes with every database; the good has no NCM registered, so
  // its COD_NCM is empty, never 00000000)
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODSER, BDCODTIPOSER) values (7, '1', "
    "'Manutenção | mensal', 'S1', 1, 10)");
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED, BDCODCEST, BDALIQICMS) values (7, '2', "
    "'Peça', 91, 1, 18)");
  auto Coleta = [](TGuardaCodigos& g) {
    g.SetSearchPro(1, "S1", "TRUE");
    g.SetSearchPro(2, "", "0");
    g.SetSearchUM("CX");
  };
  struct TCaso {
    TDateTime Inicio;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      {EncodeDate(2014, 12, 1),
       {"|0190|CX||", "|0190|KG|Quilograma|", "|0190|UN||", "|0200|2|Peça|||KG|00|||||18,00|",
        "|0200|S1|Manutenção  mensal|||UN|09||||105||"}},
      {EncodeDate(2015, 1, 1),
       {"|0190|CX||", "|0190|KG|Quilograma|", "|0190|UN||", "|0200|2|Peça|||KG|00|||||18,00|",
        "|0200|S1|Manutenção  mensal|||UN|09||||01.05||"}},
      {EncodeDate(2017, 1, 1),
       {"|0190|CX||", "|0190|KG|Quilograma|", "|0190|UN||", "|0200|2|Peça|||KG|00|||||18,00|0100100|",
        "|0200|S1|Manutenção  mensal|||UN|09||||01.05|||"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(FormatDateTime("yyyy-mm-dd", c.Inicio));
    std::vector<std::string> w;
    for (const std::string& l : Bloco(c.Inicio, ceNormal, Coleta))
      if (l.rfind("|0190|", 0) == 0 || l.rfind("|0200|", 0) == 0) w.push_back(l);
    EXPECT_EQ(w, c.Linhas);
  }
}

TEST_F(Bloco0Empresa, ParticipantesEAlteracoesDoMesAnterior) {
  // Participants saved through the registry's managers, with their reference rows: 45 renamed in
  // March, 46 only changed the case of its name, 47 changed its IE (no 0175 at all), 48 abroad, 49
  // with a CNPJ of one repeated digit and SUFRAMA "0".
  X("insert into TPAIS (BDCODPAIS, BDDESCPAIS) values (249, 'ESTADOS UNIDOS')");
  X("update or insert into TUF (BDCODUF, BDSIGLAUF) values (99, 'EX') matching (BDCODUF)");
  X("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3, 'Exterior', 99, 9999999)");
  auto* T = TTERCEIROMGR::CreateMgr(&FDono, true);
  T->CommandText("select * from TTERCEIRO where 1 = 0");
  auto* R = TTERCEIRO_REFMGR::CreateMgr(&FDono, true);
  R->CommandText("select * from TTERCEIRO_REF where 1 = 0");
  struct TPart {
    int Cod;
    const char* Nome;
    const char* CNPJ;
    const char* IE;
    int Cidade;
    int Pais;
    const char* NomeFev;
    const char* IEFev;
  };
  for (const TPart& p : {TPart{45, "Fornecedor Novo", "12.345.678/0001-90", "111", 1, 1058, "Fornecedor Antigo", "111"},
                         TPart{46, "CLIENTE DO SUL", "11.222.333/0001-81", "222", 1, 1058, " cliente do sul ", "222"},
                         TPart{47, "Terceiro Novo", "11.444.777/0001-61", "333", 1, 1058, "Terceiro Velho", "334"},
                         TPart{48, "Foreign Inc", "", "", 3, 249, "Foreign Inc", ""},
                         TPart{49, "Sem Documento", "11111111111111", "", 1, 1058, "Sem Documento", ""}}) {
    T->Append();
    T->FN("BDCODTER").SetAsInteger(p.Cod);
    T->FN("BDNOMETER").SetAsString(p.Nome);
    T->FN("BDCGCTER").SetAsString(p.CNPJ);
    T->FN("BDIETER").SetAsString(p.IE);
    T->FN("BDCODCID").SetAsInteger(p.Cidade);
    T->FN("BDCODPAIS").SetAsInteger(p.Pais);
    if (p.Cod == 49) T->FN("BDINSCSUFRAMATER").SetAsString("0");
    T->Post();
    for (const auto& [wRef, wNome, wIE] : {std::tuple{202402, p.NomeFev, p.IEFev}, std::tuple{202403, p.Nome, p.IE}}) {
      R->Append();
      R->FN("BDCODTER").SetAsInteger(p.Cod);
      R->FN("BDREFEMP").SetAsInteger(wRef);
      R->FN("BDNOMETER").SetAsString(wNome);
      R->FN("BDCGCTER").SetAsString(p.CNPJ);
      R->FN("BDIETER").SetAsString(wIE);
      R->FN("BDCODCID").SetAsInteger(p.Cidade);
      R->FN("BDCODPAIS").SetAsInteger(p.Pais);
      R->Post();
    }
  }
  auto Coleta = [](TGuardaCodigos& g) {
    for (int c : {45, 46, 47, 48, 49}) g.SetSearchParticipante(c, 0);
  };
  std::vector<std::string> w;
  for (const std::string& l : Bloco(EncodeDate(2024, 3, 1), ceNormal, Coleta))
    if (l.rfind("|0150|", 0) == 0 || l.rfind("|0175|", 0) == 0) w.push_back(l);
  EXPECT_EQ(w, (std::vector<std::string>{
                   "|0150|45|Fornecedor Novo|1058|12345678000190||111|4314902||||||",
                   "|0175|01032024|03|Fornecedor Antigo|",
                   "|0150|46|CLIENTE DO SUL|1058|11222333000181||222|4314902||||||",
                   "|0150|47|Terceiro Novo|1058|11444777000161||333|4314902||||||",
                   "|0150|48|Foreign Inc|||||9999999||||||",
                   "|0150|49|Sem Documento|1058||||4314902||||||",
               }));
}

TEST_F(Bloco0Empresa, DescricoesAnterioresEItensAtomicos) {
  // Parameters with 0221 on, saved as the parameter screen saves them.
  Parametros(202301, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDGERAR0221").SetAsBoolean(true); });
  // (item type 1, code 00 "Mercadoria para Revenda", comes with every database)
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODTIPOSER) values (7, '1', 'Caixa', 'CX1', 1)");
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODTIPOSER) values (7, '2', 'Kit', 'KIT', 1)");
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODTIPOSER) values (7, '3', 'Lata', 'LT', 1)");
  X("insert into TCADPRO_CORRELACAOITENS (BDCODEMP, BDCODPROD, BDCODITEM, BDQTDPROD) values (7, '2', '3', 2.5)");
  // The box was described otherwise in the month before each period; the kit as it is.
  X("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD) values (7, '1', 202212, 'Caixa | grande')");
  X("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD) values (7, '1', 202211, 'Caixa antiga')");
  X("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD) values (7, '2', 202212, 'Kit')");
  auto Coleta = [](TGuardaCodigos& g) {
    g.SetSearchPro(1, "CX1", "0");
    g.SetSearchPro(2, "KIT", "0");
  };
  struct TCaso {
    TDateTime Inicio;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      // The correlated item is declared too; the kit names it and not itself.
      {EncodeDate(2023, 1, 1),
       {"|0200|CX1|Caixa||||00|||||||", "|0205|Caixa  grande|01122022|31122022||", "|0221|CX1|1,000000|",
        "|0200|KIT|Kit||||00|||||||", "|0221|LT|2,500000|",
        "|0200|LT|Lata||||00|||||||", "|0221|LT|1,000000|"}},
      // Before 2023 the layout has no 0221.
      {EncodeDate(2022, 12, 1),
       {"|0200|CX1|Caixa||||00|||||||", "|0205|Caixa antiga|01112022|30112022||", "|0200|KIT|Kit||||00|||||||"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(FormatDateTime("yyyy-mm-dd", c.Inicio));
    std::vector<std::string> w;
    for (const std::string& l : Bloco(c.Inicio, ceNormal, Coleta))
      if (l.rfind("|0200|", 0) == 0 || l.rfind("|0205|", 0) == 0 || l.rfind("|0221|", 0) == 0) w.push_back(l);
    EXPECT_EQ(w, c.Linhas);
  }
}

TEST_F(Bloco0Empresa, EmpresaComercialSemCodigosColetados) {
  const auto w = Bloco(EncodeDate(2024, 1, 1));
  const std::vector<std::string> wEsperado = {
      "|0000|018|0|01012024|31012024|Ação  Comércio de Peças Ltda|12345678000190||RS|0961234567|4314902|||A|1|",
      "|0001|0|",
      "|0005|Ação  Comércio de Peças Ltda|90010000|Rua dos Andradas|1234|sala 2|Centro|5133334444||fiscal@acao.com.br|",
      "|0100||||||||||||||",
      "|0990|5|"};
  EXPECT_EQ(w, wEsperado);
  EXPECT_EQ(FContagem0000, 1);
  EXPECT_TRUE(Mensagens().empty());
}

TEST_F(Bloco0Empresa, IdentificacaoPorCasoDoCadastro) {
  struct TCampo {
    const char* Nome;
    const char* Atualiza;
    int Campo;  // field number of 0000 (1-based)
    const char* Valor;
  };
  const TCampo wCampos[] = {
      {"CPF de 11 dígitos: CNPJ vazio, depois o CPF", "BDCNPJEMP = '123.456.789-01'", 6, ""},
      {"CPF de 11 dígitos: o CPF no seu campo", "BDCNPJEMP = '123.456.789-01'", 7, "12345678901"},
      {"CNPJ de um dígito repetido", "BDCNPJEMP = '11.111.111/1111-11'", 6, ""},
      {"MT: IE sem os dois zeros", "BDCODUF = (select BDCODUF from TUF where BDSIGLAUF = 'MT'), BDIEEMP = '00123'", 9,
       "123"},
      {"outro estado: IE como está", "BDIEEMP = '00123'", 9, "00123"},
      {"IE isenta", "BDIEEMP = 'Isento'", 9, ""},
      {"perfil 2", "BDPERFILSPED = 2", 13, "C"},
      {"perfil 1", "BDPERFILSPED = 1", 13, "B"},
      {"perfil fora da tabela", "BDPERFILSPED = 5", 13, "C"},
      {"cidade fora do cadastro", "BDCODCID = 99", 10, ""},
  };
  for (const auto& c : wCampos) {
    SCOPED_TRACE(c.Nome);
    CriaEmpresa();
    X(std::string("update TEMPRESAS set ") + c.Atualiza + " where BDCODEMP = 7");
    const std::string l = Bloco(EncodeDate(2024, 1, 1)).front();
    std::vector<std::string> wCampo;
    size_t p = 0;
    while ((p = l.find('|', p)) != std::string::npos && p + 1 < l.size()) {
      const size_t q = l.find('|', p + 1);
      wCampo.push_back(l.substr(p + 1, q - p - 1));
      p = q;
    }
    ASSERT_GT(wCampo.size(), static_cast<size_t>(c.Campo));
    EXPECT_EQ(wCampo[c.Campo], c.Valor) << l;
  }
}

TEST_F(Bloco0Empresa, ClassificacaoDoEstabelecimentoIndustrial) {
  X("update TEMPRESAS set BDATIVIDADESPED = 0 where BDCODEMP = 7");
  // Before 2020 an industrial company writes no 0002.
  auto w = Bloco(EncodeDate(2019, 12, 1));
  EXPECT_EQ(w.back(), "|0990|5|");
  // From January 2020 it does; unclassified: empty field and its message (not in the segregation).
  w = Bloco(EncodeDate(2020, 1, 1));
  EXPECT_EQ(w[2], "|0002||");
  EXPECT_EQ(w.back(), "|0990|6|");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Empresa: 7 - A classificação do estabelecimento não está preenchida "
                                                  "no cadastro de empresas aba \"Escrita Fiscal/Federal\""});
  w = Bloco(EncodeDate(2020, 1, 1), ceSegregacao);
  EXPECT_EQ(w[2], "|0002||");
  EXPECT_TRUE(Mensagens().empty());
  X("update TEMPRESAS set BDCODCLASSESTAB = 5 where BDCODEMP = 7");
  w = Bloco(EncodeDate(2024, 1, 1));
  EXPECT_EQ(w[2], "|0002|05|");
  EXPECT_TRUE(Mensagens().empty());
  // A commercial company never writes it.
  X("update TEMPRESAS set BDATIVIDADESPED = 1 where BDCODEMP = 7");
  EXPECT_EQ(Bloco(EncodeDate(2024, 1, 1)).back(), "|0990|5|");
}

TEST_F(Bloco0Empresa, SubstitutosEContabilista) {
  X("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (7, 26, '123.456.789')");
  X("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (7, 25, 'ISENTO')");
  X("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (8, 24, '999')");  // another company
  X("insert into TESCRITORIO (BDCODESC, BDNOMEESC, BDCNPJESC) values (3, 'Escritório', '98.765.432/0001-10')");
  X("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCRCCONT, BDCODESC, BDCEPCONT, BDLOGRCONT, "
    "BDENDCONT, BDNUMEROCONT, BDCOMPLCONT, BDBAIRROCONT, BDDDDCONT, BDFONECONT, BDDDDFAXCONT, BDFAXCONT, BDEMAILCONT, "
    "BDCODCID) values (4, 'Maria | Contadora', '123.456.789-01', 'RS-012345/O-6', 3, '90010-000', '', 'Av. Borges', "
    "'12345678901', '', 'Centro', 51, '99876-5432', 51, '3333-4444', 'maria@contab.com.br', 1)");
  X("update TEMPRESAS set BDCODCONTYK = 4 where BDCODEMP = 7");
  const auto w = Bloco(EncodeDate(2024, 1, 1));
  const std::vector<std::string> wMeio(w.begin() + 3, w.end());
  ASSERT_EQ(wMeio.size(), 4u);
  EXPECT_EQ(wMeio[0], "|0015|SE||");
  EXPECT_EQ(wMeio[1], "|0015|SP|123456789|");
  EXPECT_EQ(wMeio[2], "|0100|Maria  Contadora|12345678901|RS012345O6|98765432000110|90010000|Av. Borges|1234567890||Centro|"
                      "51998765432|5133334444|maria@contab.com.br|4314902|");
  EXPECT_EQ(wMeio[3], "|0990|7|");
}

// The file of a run: block 0 first, in the layout's 8-bit encoding, every line ending in CR LF.
TEST_F(Bloco0Empresa, ArquivoNaCodificacaoDoLeiaute) {
  X("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (7, 202001, 1)");
  X("update TEMPRESAS set BDCODENQFED = 1 where BDCODEMP = 7");
  X("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 1 where BDCODEMP = 7");
  {
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(m->GetChaveServidor(7, 0));
    m->SetREFERENCIA(202001);
    m->SetTIPOEXPCODPART(0);
    m->Post();
  }
  const fs::path wPasta = escrita::teste::PastaDoProcesso() / "bloco0";
  fs::remove_all(wPasta);
  fs::create_directories(wPasta);
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  {
    TComponent wTela(nullptr);
    auto* wEmpresas = new TEdit_Codigo_Search_KVT(&wTela);
    auto* wArquivo = new TEdit(&wTela);
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    auto* wValidar = new TCheckBox_Padrao_KVT(&wTela);
    auto* wLista = new TInconsistencias_KVT(&wTela);
    auto* wFinalidade = new TComboBox(&wTela);
    wFinalidade->AddItem("0 - Remessa do arquivo original", nullptr);
    wFinalidade->AddItem("1 - Remessa do arquivo substituto", nullptr);
    wFinalidade->SetItemIndex(0);
    auto* e = TExportacaoSpedDBMGR::CreateMgr(&wTela);
    e->SetFinalidade(wFinalidade);
    wEmpresas->SetMultiplaSelecao(true);
    wEmpresas->SetSelecionados({7});
    wArquivo->SetText(wPasta.string() + "/");
    wIni->SetData(EncodeDate(2024, 1, 1));
    wFim->SetData(EncodeDate(2024, 1, 31));
    e->SetCodEmp(wEmpresas);
    e->SetArquivo(wArquivo);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->SetValidarExportacao(wValidar);
    e->SetInconsistencia(wLista);
    e->Execute();
    ASSERT_TRUE(e->GetSucesso());
  }
  std::ifstream f(wPasta / "SPED000007_012024.TXT", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string wBytes = s.str();
  fs::remove_all(wPasta);
  const std::string wPrimeira = wBytes.substr(0, wBytes.find("\r\n"));
  EXPECT_EQ(wPrimeira, "|0000|018|0|01012024|31012024|A\xE7\xE3o  Com\xE9rcio de Pe\xE7\x61s Ltda|12345678000190||RS|"
                       "0961234567|4314902|||A|1|");
  EXPECT_NE(wBytes.find("\r\n|0001|0|\r\n|0005|"), std::string::npos);
  EXPECT_NE(wBytes.find("\r\n|0990|5|\r\n"), std::string::npos);
  EXPECT_NE(wBytes.find("\r\n|9900|0000|1|\r\n"), std::string::npos);
  EXPECT_NE(wBytes.find("\r\n|9900|0005|1|\r\n"), std::string::npos);
  EXPECT_EQ(wBytes.substr(wBytes.size() - 2), "\r\n");
  // No line feed without its carriage return.
  for (size_t p = wBytes.find('\n'); p != std::string::npos; p = wBytes.find('\n', p + 1)) ASSERT_EQ(wBytes[p - 1], '\r');
}


TEST_F(Bloco0Empresa, CodigoDeBarrasSoDeDigitos) {
  // Products of the registry with their bar codes, linked to the company.
  std::unique_ptr<TDAOFactory> p(TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTCADPRO", "TCADPRO", 0, tpTable, ""));
  p->CommandText("select * from TCADPRO where 1 = 0");
  struct TCaso {
    int Cod;
    const char* EAN;
    const char* Esperado;
  };
  const TCaso wCasos[] = {{1, "7891234567895", "7891234567895"}, {2, " 78912345678 ", "78912345678"},
                          {3, "SEM GTIN", ""}, {4, "789-123", ""}, {5, "", ""}};
  for (const TCaso& c : wCasos) {
    p->Append();
    p->FieldByName("BDCODPROD").SetAsInteger(c.Cod);
    p->FieldByName("BDDESCRICAOUNICA").SetAsString("Produto " + std::to_string(c.Cod));
    p->FieldByName("BDCODIGOEAN").SetAsString(c.EAN);
    p->Post();
    X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (7, '" + std::to_string(c.Cod) +
      "', 'Produto', 'P" + std::to_string(c.Cod) + "')");
  }
  const auto w = Bloco(EncodeDate(2024, 3, 1), ceNormal, [&](TGuardaCodigos& g) {
    for (const TCaso& c : wCasos) g.SetSearchPro(c.Cod, "P" + std::to_string(c.Cod), "0");
  });
  std::map<std::string, std::string> wBarras;
  for (const std::string& l : w)
    if (l.rfind("|0200|", 0) == 0) {
      const auto a = l.find('|', 6), b = l.find('|', a + 1), d = l.find('|', b + 1);
      wBarras[l.substr(6, a - 6)] = l.substr(b + 1, d - b - 1);
    }
  for (const TCaso& c : wCasos) EXPECT_EQ(wBarras["P" + std::to_string(c.Cod)], c.Esperado) << c.EAN;
  EXPECT_EQ(wBarras.size(), std::size(wCasos));
}

TEST_F(Bloco0Empresa, CombustivelDoProdutoDaVinculacaoOuDoCadastro) {
  // Products of the registry, linked to the company: the fuel code of the link takes precedence over
  // the registry's; a code the fuel table lacks and a product without one give no 0206.
  X("insert into OKA_BASE_TTABCOMBANP (BDCODCOMBANP, BDREGEXP, BDDESCRICAO) values (1, '320102001', 'Gasolina')");
  X("insert into OKA_BASE_TTABCOMBANP (BDCODCOMBANP, BDREGEXP, BDDESCRICAO) values (2, '820101001', 'Diesel')");
  std::unique_ptr<TDAOFactory> p(TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTCADPRO", "TCADPRO", 0, tpTable, ""));
  p->CommandText("select * from TCADPRO where 1 = 0");
  struct TCaso {
    int Cod, Cadastro, Vinculo;  // fuel codes (0: none)
    std::vector<std::string> Linhas;
  };
  const TCaso wCasos[] = {{1, 1, 0, {"|0200|P1|", "|0206|320102001|"}},
                          {2, 1, 2, {"|0200|P2|", "|0206|820101001|"}},
                          {3, 0, 9, {"|0200|P3|"}},
                          {4, 0, 0, {"|0200|P4|"}}};
  for (const TCaso& c : wCasos) {
    p->Append();
    p->FieldByName("BDCODPROD").SetAsInteger(c.Cod);
    p->FieldByName("BDDESCRICAOUNICA").SetAsString("Produto " + std::to_string(c.Cod));
    if (c.Cadastro) p->FieldByName("BDCODCOMBANP").SetAsInteger(c.Cadastro);
    p->Post();
    X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODCOMBANP) values (7, '" +
      std::to_string(c.Cod) + "', 'Produto', 'P" + std::to_string(c.Cod) + "', " +
      (c.Vinculo ? std::to_string(c.Vinculo) : std::string("null")) + ")");
  }
  const auto w = Bloco(EncodeDate(2024, 3, 1), ceNormal, [&](TGuardaCodigos& g) {
    for (const TCaso& c : wCasos) g.SetSearchPro(c.Cod, "P" + std::to_string(c.Cod), "0");
  });
  std::vector<std::string> wObtidas, wEsperadas;
  for (const std::string& l : w) {
    if (l.rfind("|0200|", 0) == 0) wObtidas.push_back(l.substr(0, l.find('|', 6) + 1));
    if (l.rfind("|0206|", 0) == 0) wObtidas.push_back(l);
  }
  for (const TCaso& c : wCasos) wEsperadas.insert(wEsperadas.end(), c.Linhas.begin(), c.Linhas.end());
  EXPECT_EQ(wObtidas, wEsperadas);
}

TEST_F(Bloco0Empresa, FatoresDeConversaoNomeadosPelasLinhas) {
  // A product with three conversion factors (two named by the lines), saved through the factors'
  // data object; the other company's factor of the same product is not this file's.
  X("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  X("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'CX', 'Caixa')");
  X("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (93, 'PC', 'Peça')");
  X("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '2', 'Parafuso', "
    "'P2', 91)");
  std::unique_ptr<TDAOFactory> f(TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTFATCONV", "TFATCONV", 0, tpTable, ""));
  f->CommandText("select * from TFATCONV where 1 = 0");
  struct TFator {
    int Emp, Fat, Unid;
    double Fator;
    const char* EAN;
  };
  for (const TFator& c : {TFator{7, 1, 92, 12, "7891234567895"}, TFator{7, 2, 93, 0.5, "SEM GTIN"},
                          TFator{7, 3, 92, 24, ""}, TFator{8, 1, 93, 99, ""}}) {
    f->Append();
    f->FN("BDCODEMP").SetAsInteger(c.Emp);
    f->FN("BDCODPROD").SetAsInteger(2);
    f->FN("BDCODFATCON").SetAsInteger(c.Fat);
    f->FN("BDCODUNIMED").SetAsInteger(c.Unid);
    f->FN("BDFATORCONVER").SetAsFloat(c.Fator);
    f->FN("BDCODIGOEAN").SetAsString(c.EAN);
    f->Post();
  }
  auto Coleta = [](TGuardaCodigos& g) {
    g.SetSearchPro(2, "P2", "0");
    g.SetSearchFatCon(2, 2);
    g.SetSearchFatCon(2, 1);
  };
  struct TCaso {
    TDateTime Inicio;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      {EncodeDate(2021, 12, 1),
       {"|0190|CX|Caixa|", "|0190|KG|Quilograma|", "|0190|PC|Peça|", "|0200|P2|Parafuso|||KG|00|||||||",
        "|0220|CX|12,000000|", "|0220|PC|0,500000|"}},
      // From 2022 with the bar code (only a code of digits).
      {EncodeDate(2022, 1, 1),
       {"|0190|CX|Caixa|", "|0190|KG|Quilograma|", "|0190|PC|Peça|", "|0200|P2|Parafuso|||KG|00|||||||",
        "|0220|CX|12,000000|7891234567895|", "|0220|PC|0,500000||"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(FormatDateTime("yyyy-mm-dd", c.Inicio));
    std::vector<std::string> w;
    for (const std::string& l : Bloco(c.Inicio, ceNormal, Coleta))
      if (l.rfind("|0190|", 0) == 0 || l.rfind("|0200|", 0) == 0 || l.rfind("|0220|", 0) == 0) w.push_back(l);
    EXPECT_EQ(w, c.Linhas);
  }
}

// ---- goods, natures, texts, observations, accounts and cost centres

class Bloco0Cadastros : public Bloco0Empresa {
protected:
  void SetUp() override {
    Bloco0Empresa::SetUp();
    // The company's chart (3), its referential plan (9) and cost-centre plan (4) from 2020.
    X("update TEMPRESAS_REF set BDCODCENTROS = 4, BDCODPLAPADRAOREF = 9 where BDCODEMP = 7");
    X("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (4, 31, 'Linha | de montagem', 1)");
    X("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, BDTIPCTA) "
      "values (3, 1201, 'Máquinas', 'MAQ', 0, '1.2.01', 1)");
    X("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, BDTIPCTA) "
      "values (3, 1301, 'Resultado', 'RES', 5, '3.01', 1)");
    // Account 1201 mapped for 2023 and again for 2025 (after the period): 2023 holds in 2024.
    X("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values "
      "(2023, 3, 1201, 9, 555)");
    X("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values "
      "(2025, 3, 1201, 9, 556)");
    X("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values "
      "(9, 555, 'Máquinas e equipamentos', 1, '1.01.02.01')");
    X("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values "
      "(9, 556, 'Outra conta', 1, '1.09')");
    // The goods, through the goods registry and their ICMS cards.
    struct TBem {
      int Emp, Cod;
      const char* Nome;
      int Tipo, Dividir, Orig, Conta, Centro, TipoCC, KindCC, Vida;
      const char* Func;
    };
    const int N = -1;  // not given
    std::unique_ptr<TEmpresas_BemMGR> b(TEmpresas_BemMGR::CreateMgr(nullptr, true));
    b->CommandText("select * from EMPRESAS_TBEM where 1 = 0");
    std::unique_ptr<TDAOFactory> o(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TBEM", "OKA_EMP_TBEM", 0, tpTable, ""));
    o->CommandText("select * from OKA_EMP_TBEM where 1 = 0");
    for (const TBem& g : {TBem{7, 1, "Torno | CNC", 0, 2, N, 1201, 4, 31, N, 120, "Usinagem"},
                          TBem{7, 2, "Prensa", 0, 5, N, N, N, N, N, N, ""},
                          TBem{7, 3, "Motor da prensa", 1, N, 2, 1301, N, N, N, N, ""},
                          TBem{7, 4, "Empilhadeira", 0, 1, N, N, N, N, 2, 60, "Carga"},
                          TBem{7, 5, "Esteira", 0, 1, N, N, N, N, 0, N, ""},
                          TBem{7, 6, "Balança", 0, 1, N, N, N, N, -3, N, ""},
                          TBem{8, 1, "Bem de outra empresa", 0, 2, N, 1201, N, N, N, N, ""}}) {
      b->Append();
      b->FN("BDCODEMP").SetAsInteger(g.Emp);
      b->FN("BDCODBEM").SetAsInteger(g.Cod);
      b->FN("BDNOMBEM").SetAsString(g.Nome);
      b->FN("BDTIPOBEM").SetAsInteger(g.Tipo);
      b->FN("BDDATORIAQUIBEM").SetAsDateTime(EncodeDate(2021, 5, 10));
      auto Int = [&](const char* prCampo, int prValor) {
        if (prValor != N) b->FN(prCampo).SetAsInteger(prValor);
      };
      Int("BDCODORIGBEM", g.Orig);
      if (g.Conta != N) b->FN("BDCODPLAPADRAO").SetAsInteger(3);
      Int("BDCODTPLA", g.Conta);
      Int("BDCODCENTRO", g.Centro);
      Int("BDCODTPCC", g.TipoCC);
      Int("BDCODCCSPED", g.KindCC);
      Int("BDVIDAUTIL", g.Vida);
      b->FN("BDFUNCIONALIDADE").SetAsString(g.Func);
      b->Post();
      if (g.Dividir == N) continue;
      o->Append();
      o->FN("BDCODEMP").SetAsInteger(g.Emp);
      o->FN("BDCODBEM").SetAsInteger(g.Cod);
      o->FN("BDDIVIDIRBEM").SetAsInteger(g.Dividir);
      o->Post();
    }
  }
  // The account-code mode of the file from 2020, saved as the parameter screen saves it.
  void ModoConta(const char* prModo) {
    Parametros(202001, [&](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDTIPOEXPCONTA").SetAsString(prModo); });
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas,
                                            std::initializer_list<const char*> prRegs) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      for (const char* r : prRegs)
        if (l.rfind(std::string("|") + r + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(Bloco0Cadastros, BensComUsoContasECentrosDeCusto) {
  // The goods block G would name (9 is not in the registry), by the file's account-code mode.
  auto Coleta = [](TGuardaCodigos& g) {
    for (int c : {4, 1, 9, 3, 2}) g.SetSearchBem(c);
  };
  struct TCaso {
    const char* Modo;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      {"0",
       {"|0300|1|1|Torno  CNC||1201|1|", "|0305|31|Usinagem|120|", "|0300|2|1|Prensa||||", "|0305|2|||",
        "|0300|3|2|Motor da prensa|2|1301|48|", "|0300|4|1|Empilhadeira|||12|", "|0305|3|Carga|60|",
        "|0500|01032024|01|A|3|1201|Máquinas e equipamentos|", "|0500|01032024|09|A|2|1301|Resultado|",
        "|0600|01032024|2|área administrativa|", "|0600|01032024|3|área produtiva|",
        "|0600|01032024|31|Linha  de montagem|"}},
      // The referential account of the ECF plan; the account without mapping is written empty.
      {"3",
       {"|0300|1|1|Torno  CNC||1.01.02.01|1|", "|0305|31|Usinagem|120|", "|0300|2|1|Prensa||||", "|0305|2|||",
        "|0300|3|2|Motor da prensa|2||48|", "|0300|4|1|Empilhadeira|||12|", "|0305|3|Carga|60|",
        "|0500|01032024|01|A|3|1.01.02.01|Máquinas e equipamentos|", "|0600|01032024|2|área administrativa|",
        "|0600|01032024|3|área produtiva|", "|0600|01032024|31|Linha  de montagem|"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(std::string("modo ") + c.Modo);
    if (std::string(c.Modo) != "0") ModoConta(c.Modo);
    // Twice: the work tables the second run fills again give the same lines.
    for (int wVez = 0; wVez < 2; ++wVez) {
      const auto w = Bloco(EncodeDate(2024, 3, 1), ceNormal, Coleta);
      EXPECT_EQ(Registros(w, {"0300", "0305", "0500", "0600"}), c.Linhas) << "execução " << wVez + 1;
      EXPECT_EQ(w.back(), "|0990|" + std::to_string(w.size()) + "|");
    }
  }
}

TEST_F(Bloco0Cadastros, CentroDeCustoDoBemSemPlanoPelaAtividade) {
  // A good without plan and type nor kind of area: the administrative area, 5 in an industrial
  // company and 2 in any other; and without any good collected, no 0300, 0305 or 0600.
  struct TCaso {
    int Atividade;
    bool Coleta;
    std::vector<std::string> Linhas;
  };
  for (const TCaso& c : {TCaso{0, true, {"|0300|2|1|Prensa||||", "|0305|5|||", "|0600|01032024|5|área administrativa|"}},
                         TCaso{1, true, {"|0300|2|1|Prensa||||", "|0305|2|||", "|0600|01032024|2|área administrativa|"}},
                         TCaso{0, false, {}}}) {
    SCOPED_TRACE(c.Atividade);
    X("update TEMPRESAS set BDATIVIDADESPED = " + std::to_string(c.Atividade) + " where BDCODEMP = 7");
    const auto w = Bloco(EncodeDate(2024, 3, 1), ceNormal, [&](TGuardaCodigos& g) {
      if (c.Coleta) g.SetSearchBem(2);
    });
    EXPECT_EQ(Registros(w, {"0300", "0305", "0500", "0600"}), c.Linhas);
  }
}

TEST_F(Bloco0Cadastros, CentroDeCustoPeloTipoDeArea) {
  // The kind of area of the file plus one (0: the operational area); a negative kind as it stands,
  // under the name of the remaining areas.
  const auto w = Bloco(EncodeDate(2024, 3, 1), ceNormal, [](TGuardaCodigos& g) {
    g.SetSearchBem(5);
    g.SetSearchBem(6);
  });
  EXPECT_EQ(Registros(w, {"0305", "0600"}),
            (std::vector<std::string>{"|0305|1|||", "|0305|-3|||", "|0600|01032024|-3|área de apoio à produção|",
                                      "|0600|01032024|1|área operacional|"}));
}

TEST_F(Bloco0Cadastros, NaturezasTextosEObservacoes) {
  // Registries saved through their data objects: two natures, two texts (one with a pipe and longer
  // than the field), two observations (one without export code).
  TComponent wDono(nullptr);
  std::unique_ptr<TDAOFactory> n(
      TDAOFactory::Create(nullptr, "dmYKCadastro", "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0, tpTable, ""));
  n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  for (const auto& [wCod, wNome] : {std::pair{5102000, "Venda | de mercadoria"}, std::pair{1102000, "Compra para revenda"}}) {
    n->Append();
    n->FN("BDCODNAT").SetAsInteger(wCod);
    n->FN("BDNOMENAT").SetAsString(wNome);
    n->Post();
  }
  std::unique_ptr<TDAOFactory> t(
      TDAOFactory::Create(nullptr, "dmYKCadastro", "tbOKA_BASE_TCADINFCOM", "OKA_BASE_TCADINFCOM", 0, tpTable, ""));
  t->CommandText("select * from OKA_BASE_TCADINFCOM where 1 = 0");
  const std::string wLongo = "Início|fim " + std::string(300, 'x');
  for (const auto& [wOrdem, wCod, wTexto] : {std::tuple{10, "INF1", wLongo}, std::tuple{11, "INF2", std::string(" Curto ")}}) {
    t->Append();
    t->FN("BDORDEMINFCOM").SetAsInteger(wOrdem);
    t->FN("BDCODINFCOM").SetAsString(wCod);
    t->FN("BDDESCINFCOM").SetAsString(wTexto);
    t->Post();
  }
  auto* o = TObservacaoMGR::CreateMgr(&wDono, true, false, false);
  o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  for (const auto& [wCod, wExp, wNome] : {std::tuple{21, "OBS21", "Diferimento | parcial"}, std::tuple{22, "", "Sem código"}}) {
    o->Append();
    o->SetCODOBS(wCod);
    o->SetCODEMP(7);
    o->SetCODEXP(wExp);
    o->SetNOMEOBS(wNome);
    o->Post();
  }
  auto Coleta = [](TGuardaCodigos& g) {
    g.SetSearchNatureza(5102000);
    g.SetSearchNatureza(1102000);
    g.SetSearchNatureza(9999000);  // not registered
    g.SetSearchInfCom("INF2", 11);
    g.SetSearchInfCom("INF1", 10);
    g.SetSearchInfCom("INF9", 99);  // not registered
    g.SetSearchObs(22);
    g.SetSearchObs(21);
  };
  const std::string w0450 = "|0450|INF1|Início±fim " + std::string(244, 'x') + "|";
  struct TCaso {
    int Perfil;
    std::vector<std::string> Linhas;
  };
  const std::vector<TCaso> wCasos{
      {0,
       {"|0400|1102000|Compra para revenda|", "|0400|5102000|Venda  de mercadoria|", w0450, "|0450|INF2|Curto|",
        "|0460|OBS21|Diferimento  parcial|", "|0460|22|Sem código|"}},
      // Profile C declares no nature.
      {2, {w0450, "|0450|INF2|Curto|", "|0460|OBS21|Diferimento  parcial|", "|0460|22|Sem código|"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Perfil);
    X("update TEMPRESAS set BDPERFILSPED = " + std::to_string(c.Perfil) + " where BDCODEMP = 7");
    EXPECT_EQ(Registros(Bloco(EncodeDate(2024, 3, 1), ceNormal, Coleta), {"0400", "0450", "0460"}), c.Linhas);
  }
}

}  // namespace uBloco0Test_
}  // namespace escrita
