// The import of exchange plans from a plan file on copies of the template database: the registries
// written through their managers (reference tables of official codes as the installation brings
// them), the file read by the importer, the review confirmed as the host confirms it, and the rows
// read back from the tables; then the imported plan loaded and matched by the plan manager beside
// one saved through the managers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/uOKA_BASE_TPLATROCADBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uImportacaoPlanoTrocaDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportacaoPlanoTrocaTest {

constexpr const char* cTela = "TfrImportacaoPlanoTrocaTreeView";

class ImportacaoPlanoTroca : public ::testing::Test {
protected:
  void SetUp() override {
    for (int n : {1102, 1403, 5102, 5405}) NovaNatureza(n);
    NovoNCM(84713012, "8471.30.12");
    NovoNCM(1012100, "0101.21.00");
    // Official code tables, as the installation brings them (the ICMS one comes with every
    // database: "000" is 1, "060" 9), and an unpadded ICMS code a lookup must not take for "000".
    SQL("insert into OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS) values (9012, '00')");
    SQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (21, '00')");
    SQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (22, '50')");
    // The PIS and COFINS ones come with every database too, keyed by their numbers ("01" is 1, "50"
    // 50); an unpadded PIS code a lookup must not take for "01".
    SQL("insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (32, '1')");
    SQL("update or insert into OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) values (55, '55')");
    SQL("update or insert into OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) values (100, '1B')");
    SQL("insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC) values (13)");
    SQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (901, 105, '04')");
    SQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (902, 105, '06')");
    SQL("insert into TCODREC (BDCODREC, BDCODRECOF) values (1708, '1708')");
    SQL("insert into TCODREC (BDCODREC, BDCODRECOF) values (5952, '5952')");
    SQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODRECEITA, BDTRIB) "
        "values (701, '15001', '300406', 'IRRF')");
    SQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODRECEITA, BDTRIB) "
        "values (702, '15001', '170806', 'IR')");
    SQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODRECEITA, BDTRIB) "
        "values (703, '17001', '595206', 'AGREGADO')");
    SQL("insert into TCADPRO (BDCODPROD) values (77)");
    NovoParticipante(1, "12.345.678/0001-95", "", false);  // registered formatted
    NovoParticipante(2, "98765432000198", "1234567", false);
    NovoParticipante(3, "11.111.111/0001-11", "", true);  // inactive
    TPackagesUtil::RegistraTela(cTela, [this](const TPedidoTela& p) {
      ++FTelas;
      FListaDAO = p.FListaDAO;
      // What the review shows: the staged rows with their filter counts.
      FQtdFiltrosEncenadas.clear();
      auto* d = FImportacao->GetAcoesPlanoTrocaDAO();
      for (d->First(); !d->Eof(); d->Next()) FQtdFiltrosEncenadas.push_back(d->GetQTDFILTRO());
      if (FConfirma) FImportacao->ConfirmaImportacao();
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTela);
    std::filesystem::remove(FArquivo);
  }

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void NovaNatureza(int prCodigo) { teste::NovaNaturezaPlano(FDono, prCodigo); }
  void NovoNCM(int prCodigo, const std::string& prClassificacao) {
    teste::NovoNCMPlano(FDono, prCodigo, prClassificacao);
  }
  void NovoParticipante(int prCodigo, const std::string& prDoc, const std::string& prIE, bool prInativo) {
    teste::NovoParticipantePlano(FDono, prCodigo, prDoc, prIE, prInativo);
  }
  void NovoPlano(int prCodigo, const std::string& prDescricao) {
    auto* h = TOKA_BASE_TPLATROCAMGR::CreateMgr(&FDono, true, false);
    h->CommandText("select * from OKA_BASE_TPLATROCA where 1 = 0");
    h->Append();
    h->SetCODPLATROCA(prCodigo);
    h->SetDESCRICAO(prDescricao);
    h->Post();
  }

  // Imports the lines (as a file) with a new importer; the review confirms unless told otherwise.
  TImportacaoPlanoTrocaMGR& Importa(const std::vector<std::string>& prLinhas, int prCodPlano = 0) {
    {
      std::ofstream f(FArquivo, std::ios::binary | std::ios::trunc);
      for (const auto& l : prLinhas) f << l << "\r\n";
    }
    FImportacao = TImportacaoPlanoTrocaMGR::CreateMgr(&FDono);
    FImportacao->FArquivo.FFileList = {FArquivo};
    FImportacao->SetCODPLANO(prCodPlano);
    FImportacao->Execute();
    return *FImportacao;
  }

  Variant Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL); }
  int Conta(const std::string& prSQL) { return static_cast<int>(Valor(prSQL).AsInt64Def()); }
  // A column of a stored plan row ("" for null).
  std::string Coluna(int prPlano, int prChave, const std::string& prColuna) {
    const Variant v = Valor("select " + prColuna + " from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = " +
                            std::to_string(prPlano) + " and BDCHAVE = " + std::to_string(prChave));
    return v.IsNull() ? std::string() : v.AsString();
  }
  // Every stored row of the plans, with its lists and composed bases, one text per row in key order
  // (the key itself left out); flags "FALSE" and nulls left out.
  std::vector<std::string> Plano(int prPlano) {
    std::vector<std::string> w;
    const auto wChaves = FBanco.Conexao().ConsultaSQL(
        "select BDCHAVE from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = " + std::to_string(prPlano) +
        " order by BDCHAVE");
    for (const auto& k : wChaves) {
      std::string s;
      for (const char* t :
           {"OKA_BASE_TPLANOACOESTROCA", "OKA_BASE_TTIPOTROCA", "OKA_BASE_TSOMABC", "OKA_BASE_TSUBTRACAOBC",
            "OKA_BASE_TPLANOACOESTROCA_TER", "OKA_BASE_TPLANOACOESTROCA_NCM"}) {
        TComponent wDono(nullptr);
        auto* q = TSQLMGR::CreateMgr(&wDono);
        q->CommandText(std::string("select * from ") + t + " where BDCODPLATROCA = " + std::to_string(prPlano) +
                       " and BDCHAVE = " + k[0].AsString());
        for (q->First(); !q->Eof(); q->Next()) {
          s += std::string("[") + t;
          for (int i = 0; i < q->FieldCount(); ++i) {
            const std::string n = q->NomeCampo(i);
            const std::string v = q->Fields(i).IsNull() ? "" : q->Fields(i).AsString();
            if (n == "BDCHAVE" || n == "BDCODPLATROCA" || v.empty() || v == "FALSE") continue;
            s += " " + n + "=" + v;
          }
          s += "]";
        }
      }
      w.push_back(s);
    }
    return w;
  }
  // The lists and composed bases of one stored row, as Plano gives them.
  std::string Filhos(int prPlano, int prChave) {
    const std::string s = Plano(prPlano).at(static_cast<size_t>(prChave - 1));
    const size_t i = s.find("][");
    return i == std::string::npos ? std::string() : s.substr(i + 1);
  }
  std::vector<std::string> Mensagens() {
    std::vector<std::string> w;
    for (const auto& i : FImportacao->GetInconsistencias()->Itens()) w.push_back(i.FMensagem);
    return w;
  }
  bool TemMensagem(const std::string& prTrecho) {
    for (const auto& m : Mensagens())
      if (m.find(prTrecho) != std::string::npos) return true;
    return false;
  }

  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  std::string FArquivo = (escrita::teste::PastaDoProcesso() /
                          (std::string("plano_troca_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                             .string();
  TImportacaoPlanoTrocaMGR* FImportacao = nullptr;
  bool FConfirma = true;
  int FTelas = 0;
  std::vector<TComponent*> FListaDAO;
  std::vector<int> FQtdFiltrosEncenadas;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
};

// A row line with every filter field in place (fields 1, 9, 11 and 12 unused).
std::string Filtros(const std::string& prTipo, const std::string& prModelo, const std::string& prEspecie,
                    const std::string& prSerie, const std::string& prCFOP, const std::string& prCNPJ,
                    const std::string& prIE, const std::string& prNCM, const std::string& prAliq,
                    const std::vector<std::string>& prCSTs = {}, const std::string& prAplica = "",
                    const std::string& prZera = "", const std::string& prProduto = "") {
  std::vector<std::string> c(25);
  c[0] = "FILTRCKVT";
  c[2] = prTipo;
  c[3] = prModelo;
  c[4] = prEspecie;
  c[5] = prSerie;
  c[6] = prCFOP;
  c[7] = prCNPJ;
  c[8] = prIE;
  c[10] = prNCM;
  c[13] = prAliq;
  for (size_t i = 0; i < prCSTs.size() && i < 8; ++i) c[14 + i] = prCSTs[i];
  c[22] = prAplica;
  c[23] = prZera;
  c[24] = prProduto;
  std::string w;
  for (const auto& x : c) w += "|" + x;
  return w + "|";
}

// Each row line and the row stored: kind, model, CFOP digits, CSTs looked up by their padded text,
// rate with either decimal mark, and the filter count the matching takes the row by.
TEST_F(ImportacaoPlanoTroca, CadaLinhaDeFiltrosGravaALinhaDoPlano) {
  struct TCaso {
    std::string Linha;
    std::map<std::string, std::string> Colunas;
  };
  const std::vector<TCaso> wCasos = {
      {Filtros("S", "55", "NF", "1", "5.102", "", "", "", ""),
       {{"BDTIPOLAN", "2"}, {"BDMODELO", "55"}, {"BDESPECIE", "NF"}, {"BDSERIE", "1"}, {"BDCODNAT", "5102"},
        {"BDQTDFILTRO", "5"}}},
      // Redução Z whatever field 2 says, and no model.
      {Filtros("E", "18", "", "", "", "", "", "", ""), {{"BDTIPOLAN", "3"}, {"BDMODELO", ""}, {"BDQTDFILTRO", "1"}}},
      {Filtros("RT", "1B", "", "", "", "", "", "", "12,5"),
       {{"BDTIPOLAN", "6"}, {"BDMODELO", "100"}, {"BDALIQICMSFIL", "12,5"}, {"BDQTDFILTRO", "3"}}},
      {Filtros("XX", "", "", "", "", "", "", "", "7.5"),
       {{"BDTIPOLAN", ""}, {"BDALIQICMSFIL", "7,5"}, {"BDQTDFILTRO", "2"}}},
      // ICMS "0" is "000", PIS "1" is "01"; IPI by its number.
      {Filtros("ES", "", "", "", "", "", "", "", "", {"0", "50", "1", "1", "60", "0", "4", "6"}),
       {{"BDTIPOLAN", "0"}, {"BDCODCSTICMSENTFIL", "1"}, {"BDCODCSTIPIENTFIL", "22"}, {"BDCODCSTPISENTFIL", "1"},
        {"BDCODCSTCOFENTFIL", "1"}, {"BDCODCSTICMSSAIFIL", "9"}, {"BDCODCSTIPISAIFIL", "21"},
        {"BDCODCSTPISSAIFIL", "4"}, {"BDCODCSTCOFSAIFIL", "6"}, {"BDQTDFILTRO", "9"}}},
      // The NCM counts once, single code and list alike; the participant the same.
      {Filtros("S", "", "", "", "", "12.345.678/0001-95", "", "84713012", "", {}, "S", "S", "77"),
       {{"BDNCMPROD", "84713012"}, {"BDCODTER", "1"}, {"BDAPLICAACOES", "TRUE"}, {"BDZERARVLR", "TRUE"},
        {"BDCODPROD", "77"}, {"BDQTDFILTRO", "4"}}},
      // An NCM whose leading zero the file dropped.
      {Filtros("S", "", "", "", "", "", "", "1012100", ""), {{"BDNCMPROD", "1012100"}, {"BDQTDFILTRO", "2"}}},
  };
  std::vector<std::string> wArquivo = {"|PLANTRCKVT|12|Plano doze|"};
  for (const auto& c : wCasos) wArquivo.push_back(c.Linha);
  Importa(wArquivo);
  ASSERT_EQ(FTelas, 1);
  EXPECT_TRUE(Mensagens().empty()) << Mensagens().front();
  EXPECT_EQ(Valor("select BDDESCRICAO from OKA_BASE_TPLATROCA where BDCODPLATROCA = 12").AsString(), "Plano doze");
  ASSERT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 12"),
            static_cast<int>(wCasos.size()));
  std::vector<int> wQtdGravadas;
  for (size_t i = 0; i < wCasos.size(); ++i) {
    const int wChave = static_cast<int>(i) + 1;
    for (const auto& [c, v] : wCasos[i].Colunas) EXPECT_EQ(Coluna(12, wChave, c), v) << "linha " << wChave << " " << c;
    // Every mode column an action line may fill starts at 0.
    EXPECT_EQ(Coluna(12, wChave, "BDBCICMSACAO"), "0");
    EXPECT_EQ(Coluna(12, wChave, "BDCODRECRETINSSACAO"), "0");
    wQtdGravadas.push_back(std::stoi(Coluna(12, wChave, "BDQTDFILTRO")));
  }
  // The staged rows the review shows already carry their counts.
  EXPECT_EQ(FQtdFiltrosEncenadas, wQtdGravadas);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA_NCM where BDCODPLATROCA = 12"), 2);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA_TER where BDCODPLATROCA = 12 and BDCODTER = 1"), 1);
}

// Each action line on a row of its own: the column and value it writes, or what it reports.
TEST_F(ImportacaoPlanoTroca, CadaLinhaDeAcaoGravaSuaColuna) {
  struct TCaso {
    std::string Acao;
    std::map<std::string, std::string> Colunas;
    std::string Mensagem;  // part of the message reported, empty when none
  };
  const std::vector<TCaso> wCasos = {
      {"|ACAOTRCKVT|ICMS|BASE|9|", {{"BDBCICMSACAO", "2"}}, ""},
      {"|ACAOTRCKVT|ICMS|BASE|18|", {{"BDBCICMSACAO", "3"}}, ""},
      {"|ACAOTRCKVT|ICMS|BASE|13|", {{"BDBCICMSACAO", "0"}}, "Ação: 13 - Ação inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|ICMS|P_RED|4|41,67|", {{"BDALIQREDBCICMS", "41,67"}}, ""},
      {"|ACAOTRCKVT|PIS|PERCREDUCAO|4|3.5|", {{"BDALIQREDBCPIS", "3,5"}}, ""},
      {"|ACAOTRCKVT|IPI|P_RED|4|41,67|", {}, "Imposto : IPI, Campo : P_RED - Campo inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|ISS|OPCAOALIQUOTA|4|5|", {}, "Imposto : ISS, Campo : OPCAOALIQUOTA - Campo inexistente"},
      // A column the row has but no action line may write.
      {"|ACAOTRCKVT|IPI|LANCAR_EM|22|", {{"BDLANCAREMIPIACAO", ""}}, "Campo : LANCAR_EM - Campo inexistente"},
      {"|ACAOTRCKVT|LANCAMENTO|OPCAOINDFRETE|4|9|", {{"BDORDEMFRETELANCACAO", "8"}}, ""},
      {"|ACAOTRCKVT|LANCAMENTO|OPCAOINDFRETE|4|3|", {{"BDORDEMFRETELANCACAO", ""}},
       "Imposto : LANCAMENTO, Campo : OPCAOINDFRETE, Ação: 4 - Ação inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|LANCAMENTO|OPCAONATFRETE|4|9|", {{"BDCODNATFLANCACAO", "7"}}, ""},
      {"|ACAOTRCKVT|LANCAMENTO|OPCAOCFOP|4|1.403|", {{"BDCODNATLANCACAO", "1403"}}, ""},
      // A CFOP that is not registered is reported and not written.
      {"|ACAOTRCKVT|LANCAMENTO|OPCAOCFOP|4|9.999|", {{"BDCODNATLANCACAO", ""}},
       "CFOP: \"9.999\" - Natureza de operação inválida ou inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|LANCAMENTO|OPCAOSERIE|4|U|", {{"BDSERIELANCACAO", "U"}}, ""},
      {"|ACAOTRCKVT|ICMS|OPCAOALIQUOTA|4|18.5|", {{"BDALIQICMSACAO", "4"}, {"BDALIQICMS", "18,5"}}, ""},
      {"|ACAOTRCKVT|ICMS_ST|VALOR|21|", {{"BDVALORICMSSTACAO", "2"}}, ""},
      {"|ACAOTRCKVT|COFINS|OPCAOCST|4|50|1|",
       {{"BDCSTCOFINSACAO", "4"}, {"BDCODCSTCOFENTACAO", "50"}, {"BDCODCSTCOFSAIACAO", "1"}}, ""},
      {"|ACAOTRCKVT|ICMS|OPCAOCST|4|0|99|", {{"BDCSTICMSACAO", "4"}, {"BDCODCSTICMSENTACAO", "1"}},
       "Ação: 4,Valor: 99 - CST ICMS inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|PIS|OPCAONATCRED|4|13|", {{"BDNATCREPISACAO", "2"}, {"BDCODNATBCPISACAO", "13"}}, ""},
      {"|ACAOTRCKVT|COFINS|NAT_CRED|4|99|", {{"BDNATCRECOFINSACAO", "2"}, {"BDCODNATBCCOFACAO", ""}},
       "Valor: 99 - Natureza do crédito inexistente no #SISTEMA#!"},
      {"|ACAOTRCKVT|RET_PIS|OPCAOCODRECEITA|4|5952|", {{"BDCODRECRETPISACAO", "2"}, {"BDCODRECRETPIS", "5952"}}, ""},
      {"|ACAOTRCKVT|RET_INSS|LANCAR_EM|1|", {}, "Campo inexistente"},
  };
  std::vector<std::string> wArquivo = {"|PLANTRCKVT|20|Ações|"};
  for (size_t i = 0; i < wCasos.size(); ++i) {
    wArquivo.push_back(Filtros("S", "", "E" + std::to_string(i), "", "", "", "", "", ""));
    wArquivo.push_back(wCasos[i].Acao);
  }
  Importa(wArquivo);
  ASSERT_EQ(FTelas, 1);
  const std::vector<std::string> wMensagens = Mensagens();
  for (size_t i = 0; i < wCasos.size(); ++i) {
    const int wChave = static_cast<int>(i) + 1;
    for (const auto& [c, v] : wCasos[i].Colunas)
      EXPECT_EQ(Coluna(20, wChave, c), v) << wCasos[i].Acao << " " << c;
    const std::string wPrefixo = "Plano: 20, Chave: " + std::to_string(wChave) + ",";
    int wDaLinha = 0;
    for (const auto& m : wMensagens)
      if (m.rfind(wPrefixo, 0) == 0) {
        ++wDaLinha;
        if (!wCasos[i].Mensagem.empty()) {
          EXPECT_NE(m.find(wCasos[i].Mensagem), std::string::npos) << m;
        }
      }
    EXPECT_EQ(wDaLinha, wCasos[i].Mensagem.empty() ? 0 : 1) << wCasos[i].Acao;
  }
  // Base 18: one tax row for ICMS, sums of the product, freight, expenses and IPI, less the discount.
  EXPECT_EQ(Filhos(20, 2),
            "[OKA_BASE_TTIPOTROCA BDCODTPIMP=1][OKA_BASE_TSOMABC BDCODTPIMP=1 BDSOMANFPROD=TRUE BDSOMADESPACE=TRUE "
            "BDSOMAFRETE=TRUE BDSOMAIPI=TRUE][OKA_BASE_TSUBTRACAOBC BDCODTPIMP=1 BDSUBDESC=TRUE]");
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTIPOTROCA where BDCODPLATROCA = 20"), 1);
}

// Two base actions of a tax on one row share its sum and subtraction rows, the last one deciding;
// another tax gets rows of its own.
TEST_F(ImportacaoPlanoTroca, DuasBasesDoMesmoImpostoNumaLinha) {
  Importa({"|PLANTRCKVT|30|Bases|", Filtros("S", "", "", "", "", "", "", "", ""), "|ACAOTRCKVT|ICMS|BASE|18|",
           "|ACAOTRCKVT|ICMS|OPCAOBASE|7|", "|ACAOTRCKVT|PIS|BASE|26|"});
  EXPECT_TRUE(Mensagens().empty());
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTIPOTROCA where BDCODPLATROCA = 30"), 2);
  EXPECT_EQ(
      Conta("select count(*) from OKA_BASE_TSOMABC where BDCODPLATROCA = 30 and BDCODTPIMP = 1 and "
            "BDSOMANFPROD = 'TRUE' and BDSOMAFRETE = 'FALSE' and BDSOMAIPI = 'FALSE' and BDSOMADESPACE = 'FALSE'"),
      1);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TSUBTRACAOBC where BDCODPLATROCA = 30 and BDCODTPIMP = 1 and "
                  "BDSUBREDBC = 'TRUE' and BDSUBDESC = 'FALSE'"),
            1);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TSOMABC where BDCODPLATROCA = 30 and BDCODTPIMP = 4 and "
                  "BDSOMABASEISS = 'TRUE' and BDSOMANFPROD = 'FALSE'"),
            1);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TSOMABC where BDCODPLATROCA = 30"), 2);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TSUBTRACAOBC where BDCODPLATROCA = 30"), 2);
}

// Natures of revenue and of income: by the exit CST the row was given, and by the revenue code of
// the last revenue-code line of the tax (only when it was found).
TEST_F(ImportacaoPlanoTroca, NaturezasPelaCSTEPeloCodigoDeReceita) {
  Importa({"|PLANTRCKVT|40|Naturezas|",
           Filtros("S", "", "A", "", "", "", "", "", ""),
           "|ACAOTRCKVT|PIS|OPCAOCST|4||48|",  // exit CST "48" is not a PIS CST: reported
           "|ACAOTRCKVT|COFINS|OPCAOCST|4||6|",
           "|ACAOTRCKVT|COFINS|OPCAONATRECEITA|4|105|",  // CST 06: nature 902
           "|ACAOTRCKVT|PIS|OPCAONATRECEITA|4|105|",     // no CST: the first of 105
           "|ACAOTRCKVT|RET_IR|OPCAOCODRECEITA|4|1708|",
           "|ACAOTRCKVT|RET_IR|OPCAONATRENDIMENTO|4|15001|",  // with revenue code 1708: 702
           Filtros("S", "", "B", "", "", "", "", "", ""),
           "|ACAOTRCKVT|RET_IR|OPCAOCODRECEITA|4|9999|",      // not found: the code is forgotten
           "|ACAOTRCKVT|RET_IR|OPCAONATRENDIMENTO|4|15001|",  // by the kind alone: 701
           "|ACAOTRCKVT|RET_PIS|OPCAONATRENDIMENTO|4|17001|",
           "|ACAOTRCKVT|RET_CSLL|OPCAONATRENDIMENTO|4|99999|"});
  EXPECT_EQ(Coluna(40, 1, "BDCODNATRECCOFACAO"), "902");
  EXPECT_EQ(Coluna(40, 1, "BDCODNATRECPISACAO"), "901");
  EXPECT_EQ(Coluna(40, 1, "BDCODRECRETIRRF"), "1708");
  EXPECT_EQ(Coluna(40, 1, "BDCODNATRENDIRRF"), "702");
  EXPECT_EQ(Coluna(40, 1, "BDCODNATRENDIRRFACAO"), "2");
  EXPECT_EQ(Coluna(40, 2, "BDCODRECRETIRRF"), "");
  EXPECT_EQ(Coluna(40, 2, "BDCODNATRENDIRRF"), "701");
  EXPECT_EQ(Coluna(40, 2, "BDCODNATRENDPIS"), "703");
  EXPECT_EQ(Coluna(40, 2, "BDCODNATRENDCSLL"), "");
  EXPECT_EQ(Mensagens(),
            (std::vector<std::string>{
                "Plano: 40, Chave: 1, Imposto : PIS, Campo : OPCAOCST, Ação: 4,Valor: 48 - CST PIS inexistente no "
                "#SISTEMA#!",
                "Plano: 40, Chave: 2, Imposto : RET_IR, Campo : OPCAOCODRECEITA, Ação: 4,Valor: 9999 - Código de "
                "receita inexistente no #SISTEMA#!",
                "Plano: 40, Chave: 2, Imposto : RET_CSLL, Campo : OPCAONATRENDIMENTO, Ação: 4,Valor: 99999 - Código de "
                "Natureza de rendimento inexistente ou inválida para o código de receita vinculado no #SISTEMA#!"}));
}

// Participants: the CPF/CNPJ as digits, formatted or not; with the state registration; an inactive
// participant or a text that is not a CPF/CNPJ (a quote included) keeps the row out, since without
// its participant it would apply to every one.
TEST_F(ImportacaoPlanoTroca, ParticipanteDaLinha) {
  struct TCaso {
    std::string CNPJ, IE;
    std::string CodTer;    // of the row stored; empty: no row
    std::string Mensagem;  // empty: none
  };
  const std::vector<TCaso> wCasos = {
      {"12345678000195", "", "1", ""},
      {"98.765.432/0001-98", "123.456-7", "2", ""},
      {"98765432000198", "999", "", "CNPJ/CPF: 98765432000198, IE: 999 - Participante não encontrado ou inativo!"},
      {"11.111.111/0001-11", "", "", "CNPJ/CPF: 11.111.111/0001-11 - Participante não encontrado ou inativo!"},
      {"12.345.678/0001-95' OR '1'='1", "", "", "CNPJ/CPF: 12.345.678/0001-95' OR '1'='1 - CNPJ/CPF inválido!"},
      {"98765432000198", "1' OR '1'='1", "",
       "CNPJ/CPF: 98765432000198, IE: 1' OR '1'='1 - Participante não encontrado ou inativo!"},
  };
  std::vector<std::string> wArquivo = {"|PLANTRCKVT|50|Participantes|"};
  for (size_t i = 0; i < wCasos.size(); ++i)
    wArquivo.push_back(Filtros("S", "", "E" + std::to_string(i), "", "", wCasos[i].CNPJ, wCasos[i].IE, "", ""));
  Importa(wArquivo);
  std::vector<std::string> wEsperadas, wMensagens;
  for (size_t i = 0; i < wCasos.size(); ++i) {
    const std::string wPrefixo = "Plano: 50, Chave: " + std::to_string(i + 1);
    if (!wCasos[i].CodTer.empty()) wEsperadas.push_back("E" + std::to_string(i) + "|" + wCasos[i].CodTer);
    if (!wCasos[i].Mensagem.empty()) {
      wMensagens.push_back(wPrefixo + ", " + wCasos[i].Mensagem);
      wMensagens.push_back(wPrefixo +
                           " - Linha de filtros não importada: um dos seus filtros não existe no #SISTEMA#!");
    }
  }
  std::vector<std::string> wGravadas;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select P.BDESPECIE, P.BDCODTER, (select count(*) from OKA_BASE_TPLANOACOESTROCA_TER T where "
           "T.BDCODPLATROCA = P.BDCODPLATROCA and T.BDCHAVE = P.BDCHAVE and T.BDCODTER = P.BDCODTER) "
           "from OKA_BASE_TPLANOACOESTROCA P where P.BDCODPLATROCA = 50 order by P.BDCHAVE")) {
    EXPECT_EQ(l[2].AsInteger(), 1);
    wGravadas.push_back(Trim(l[0].AsString()) + "|" + l[1].AsString());
  }
  EXPECT_EQ(wGravadas, wEsperadas);
  EXPECT_EQ(Mensagens(), wMensagens);
  EXPECT_EQ(FImportacao->GetQtdRecusadas(), 4);
  EXPECT_EQ(Conta("select count(*) from TTERCEIRO"), 3);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA_TER"), 2);
}

// A participant registered under several codes: the row takes the lowest active code whose document,
// dots, slashes, dashes and blanks taken out, equals the file's digits (with a state registration,
// among those of that registration or "ISENTO"), whatever the order of registration; twice alike.
TEST_F(ImportacaoPlanoTroca, UmDocumentoCadastradoVariasVezesTomaOMenorCodigoAtivo) {
  struct TCadastro {
    int FCodigo;
    const char* FDoc;
    const char* FIE;
    bool FInativo;
  };
  struct TCaso {
    const char* FCNPJ;
    const char* FIE;
    std::vector<TCadastro> FCadastros;
    int FCodigo;
  };
  const TCaso cCasos[] = {
      {"11.444.777/0001-61", "", {{48, "11444777000161", "", false}, {44, "11.444.777/0001-61", "", true},
                                  {46, "11 444 777 0001 61", "", false}, {47, "11.444.777/0001-61", "", false}}, 46},
      {"33000167000101", "555", {{59, "33000167000101", "555", false}, {53, "33.000.167/0001-01", "ISENTO", false},
                                 {51, "33000167000101", "777", false}, {57, "33.000.167/0001-01", "5.5.5", false}}, 53},
  };
  std::vector<std::string> wArquivo = {"|PLANTRCKVT|60|Participantes|"};
  std::vector<std::string> wEsperadas;
  for (size_t i = 0; i < std::size(cCasos); ++i) {
    for (const TCadastro& c : cCasos[i].FCadastros) NovoParticipante(c.FCodigo, c.FDoc, c.FIE, c.FInativo);
    wArquivo.push_back(Filtros("S", "", "E" + std::to_string(i), "", "", cCasos[i].FCNPJ, cCasos[i].FIE, "", ""));
    wEsperadas.push_back("E" + std::to_string(i) + "|" + std::to_string(cCasos[i].FCodigo));
  }
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    if (wVez == 1) FRespostas.AddResposta(mrYes);  // "já existe na base, deseja atualizar?"
    Importa(wArquivo);
    EXPECT_TRUE(Mensagens().empty()) << Mensagens().front();
    std::vector<std::string> wGravadas;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select P.BDESPECIE, P.BDCODTER from OKA_BASE_TPLANOACOESTROCA P where P.BDCODPLATROCA = 60 "
             "order by P.BDCHAVE"))
      wGravadas.push_back(Trim(l[0].AsString()) + "|" + l[1].AsString());
    EXPECT_EQ(wGravadas, wEsperadas);
  }
}

// The same file imported again into the plans it made: each existing plan is asked about once
// unless the answer was "para todos", and rows equal to stored ones are not written twice; "no"
// makes new plans.
TEST_F(ImportacaoPlanoTroca, SegundaImportacaoDaOMesmoPlano) {
  const std::vector<std::string> wArquivo = {
      "|PLANTRCKVT|12|Doze|",
      Filtros("S", "55", "", "", "5102", "12345678000195", "", "84713012", "", {"", "", "", "", "60"}),
      "|ACAOTRCKVT|ICMS|BASE|18|", "|ACAOTRCKVT|ICMS|P_RED|4|41,67|", "|ACAOTRCKVT|LANCAMENTO|OPCAOCFOP|4|1403|",
      Filtros("E", "", "", "", "", "", "", "", ""), "|ACAOTRCKVT|PIS|BASE|5|",
      "|PLANTRCKVT|13|Treze|", Filtros("RT", "", "", "", "1.403", "", "", "", ""),
      "|ACAOTRCKVT|LANCAMENTO|OPCAOINDFRETE|4|1|"};
  Importa(wArquivo);
  const auto wDoze = Plano(12), wTreze = Plano(13);
  ASSERT_EQ(wDoze.size(), 2u);
  ASSERT_EQ(wTreze.size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos().size(), 0u);

  auto wPerguntas = [&] {
    std::vector<std::string> w;
    for (const auto& d : FRespostas.Dialogos())
      if (!d.SoOk()) w.push_back(d.FMensagem);
    return w;
  };
  FRespostas.AddResposta(mrYesToAll);
  Importa(wArquivo);
  EXPECT_EQ(wPerguntas().size(), 1u);
  EXPECT_EQ(FImportacao->GetQtdRepetidas(), 3);
  EXPECT_EQ(Plano(12), wDoze);
  EXPECT_EQ(Plano(13), wTreze);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 2);

  // "Sim" is asked again at the next plan.
  FRespostas.AddResposta(mrYes);
  FRespostas.AddResposta(mrYes);
  Importa(wArquivo);
  EXPECT_EQ(wPerguntas(), (std::vector<std::string>{"O Plano de trocas 12 já existe na base, deseja atualizar?",
                                                    "O Plano de trocas 12 já existe na base, deseja atualizar?",
                                                    "O Plano de trocas 13 já existe na base, deseja atualizar?"}));
  EXPECT_EQ(Plano(12), wDoze);

  // A row the stored plan lacks is added, the others stay.
  FRespostas.AddResposta(mrYesToAll);
  std::vector<std::string> wMais = wArquivo;
  wMais.push_back("|ACAOTRCKVT|LANCAMENTO|OPCAOINDFRETE|4|2|");
  Importa(wMais);
  EXPECT_EQ(FImportacao->GetQtdRepetidas(), 2);
  ASSERT_EQ(Plano(13).size(), 2u);
  EXPECT_EQ(Plano(13)[0], wTreze[0]);

  // "Não para todos": new plans with new codes, the stored ones untouched.
  FRespostas.AddResposta(mrNoToAll);
  Importa(wArquivo);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 4);
  const int wNovo = Conta("select min(BDCODPLATROCA) from OKA_BASE_TPLATROCA where BDDESCRICAO = 'Doze' and "
                          "BDCODPLATROCA <> 12");
  EXPECT_GT(wNovo, 13);
  EXPECT_EQ(Plano(wNovo), wDoze);
  EXPECT_EQ(Plano(12), wDoze);
}

// A column the import leaves null but the table gives a default (as later columns of the plan row
// may have) does not make a stored row look different from the same row read again.
TEST_F(ImportacaoPlanoTroca, ColunaComPadraoNaoDuplicaLinhas) {
  SQL("alter table OKA_BASE_TPLANOACOESTROCA add BDCOLUNACOMPADRAO varchar(5) default 'FALSE'");
  SQL("alter table OKA_BASE_TSOMABC add BDSOMACOMPADRAO integer default 0");
  const std::vector<std::string> wArquivo = {"|PLANTRCKVT|90|Noventa|", Filtros("S", "", "", "", "", "", "", "", ""),
                                             "|ACAOTRCKVT|ICMS|BASE|18|"};
  Importa(wArquivo);
  const auto wPlano = Plano(90);
  ASSERT_EQ(wPlano.size(), 1u);
  FRespostas.AddResposta(mrYesToAll);
  Importa(wArquivo);
  EXPECT_EQ(FImportacao->GetQtdRepetidas(), 1);
  EXPECT_EQ(Plano(90), wPlano);
}

// With the screen's plan code the headers are ignored and every row goes to that plan; a plan code
// that is not stored stops before anything is read.
TEST_F(ImportacaoPlanoTroca, PlanoDaTelaRecebeTodasAsLinhas) {
  NovoPlano(7, "Da tela");
  Importa({Filtros("S", "", "Z", "", "", "", "", "", ""), "|PLANTRCKVT|12|Doze|",
           Filtros("S", "", "A", "", "", "", "", "", ""), "|PLANTRCKVT|13|Treze|",
           Filtros("E", "", "B", "", "", "", "", "", "")},
          7);
  EXPECT_EQ(FRespostas.Dialogos().size(), 0u);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 7"), 3);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA"), 3);

  // Again: nothing new.
  Importa({"|PLANTRCKVT|12|Doze|", Filtros("S", "", "A", "", "", "", "", "", "")}, 7);
  EXPECT_EQ(FImportacao->GetQtdRepetidas(), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA"), 3);

  EXPECT_THROW(Importa({"|PLANTRCKVT|12|Doze|", Filtros("S", "", "", "", "", "", "", "", "")}, 8), Exception);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA"), 3);
}

// A malformed number stops the run: nothing is left staged and no review opens. A file without plans
// says so. Action lines without a row are reported, never applied to another plan's row.
TEST_F(ImportacaoPlanoTroca, ErroQueParaEArquivoSemDados) {
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Linhas;
  };
  const TCaso wCasos[] = {
      {"alíquota",
       {"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "", "", "", "", "", ""),
        Filtros("S", "", "", "", "", "", "", "", "dezoito")}},
      {"código da ação",
       {"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "", "", "", "", "", ""), "|ACAOTRCKVT|ICMS|BASE|X|"}},
      {"NCM", {"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "", "", "", "", "8471.30.12", "")}},
      {"código do plano", {"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "", "", "", "", "", ""), "|PLANTRCKVT|X|Xis|"}},
      {"série", {"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "12345678901", "", "", "", "", "")}},
  };
  for (const auto& c : wCasos) {
    EXPECT_THROW(Importa(c.Linhas), Exception) << c.Nome;
    EXPECT_EQ(FTelas, 0) << c.Nome;
    EXPECT_EQ(FImportacao->GetAcoesPlanoTrocaDAO()->RecordCount(), 0) << c.Nome;
    EXPECT_EQ(FImportacao->GetPlanoTrocaDAO()->RecordCount(), 0) << c.Nome;
  }
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 0);

  Importa({"|OUTRAKVT|1|", "", "|ACAOTRCKVT|ICMS|BASE|9|", Filtros("S", "", "", "", "", "", "", "", "")});
  EXPECT_EQ(FTelas, 0);
  EXPECT_EQ(Mensagens(),
            (std::vector<std::string>{
                "Plano: 0, Chave: 0, Imposto : ICMS, Campo : BASE - Ação sem linha de filtros (FILTRCKVT) anterior, "
                "não importada! Linha: 3.",
                "Plano: 0, Chave: 0 - Linha de filtros sem plano (PLANTRCKVT) anterior, não importada! Linha: 4."}));
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Não há dados a serem importados!");

  // An action after a new header, before its first row, does not touch the previous plan's row.
  Importa({"|PLANTRCKVT|1|Um|", Filtros("S", "", "", "", "", "", "", "", ""), "|PLANTRCKVT|2|Dois|",
           "|ACAOTRCKVT|ICMS|BASE|9|"});
  EXPECT_EQ(Valor("select BDBCICMSACAO from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 1").AsString(), "0");
  EXPECT_EQ(Mensagens().size(), 1u);
}

// The confirmation writes headers, rows, bases and lists together: when a header cannot be written,
// nothing of the import is.
TEST_F(ImportacaoPlanoTroca, ConfirmacaoGravaTudoOuNada) {
  FConfirma = false;
  Importa({"|PLANTRCKVT|80|Oitenta|", Filtros("S", "", "", "", "", "12345678000195", "", "84713012", ""),
           "|ACAOTRCKVT|ICMS|BASE|18|"});
  ASSERT_EQ(FTelas, 1);
  // Meanwhile another user saves plan 80 on the plan screen.
  auto wOutra = FBanco.NovaConexao();
  wOutra->ExecSQL("insert into OKA_BASE_TPLATROCA (BDCODPLATROCA, BDDESCRICAO) values (80, 'Outro usuário')");
  EXPECT_THROW(FImportacao->ConfirmaImportacao(), Exception);
  for (const char* t : {"OKA_BASE_TPLANOACOESTROCA", "OKA_BASE_TTIPOTROCA", "OKA_BASE_TSOMABC",
                        "OKA_BASE_TSUBTRACAOBC", "OKA_BASE_TPLANOACOESTROCA_TER", "OKA_BASE_TPLANOACOESTROCA_NCM"})
    EXPECT_EQ(Conta(std::string("select count(*) from ") + t), 0) << t;
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA where BDDESCRICAO = 'Oitenta'"), 0);
}

// Cancels the run when the progress reaches a position.
class CancelaNaPosicao : public TSaidaStatus {
public:
  CancelaNaPosicao(TImportacaoPlanoTrocaMGR*& prImp, int prPosicao) : FImp(prImp), FPosicao(prPosicao) {}
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (!FCancelou && prEstado.FPosicoes[0] >= FPosicao && FImp && FImp->GetStatus()) {
      FCancelou = true;
      FImp->GetStatus()->Cancela();
    }
  }
  void Encerra(const TEstadoStatus&) override { ++FEncerramentos; }
  int FEncerramentos = 0;

private:
  TImportacaoPlanoTrocaMGR*& FImp;
  int FPosicao;
  bool FCancelou = false;
};

// Cancelled after the second line: the row being read (its actions not all read) is left out; what
// was complete goes to the review, which the host does not confirm for a cancelled run.
TEST_F(ImportacaoPlanoTroca, CanceladaDeixaForaALinhaIncompleta) {
  FConfirma = false;
  CancelaNaPosicao wSaida(FImportacao, 50);
  TSaidaStatus* wAntes = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  Importa({"|PLANTRCKVT|70|Setenta|", Filtros("S", "", "", "", "", "", "", "", ""), "|ACAOTRCKVT|ICMS|BASE|18|",
           "|ACAOTRCKVT|ICMS|P_RED|4|10|"});
  TfrStatusProcesso::SetSaidaPadrao(wAntes);
  EXPECT_TRUE(FImportacao->GetCancelado());
  EXPECT_EQ(wSaida.FEncerramentos, 1);
  EXPECT_EQ(FTelas, 1);
  EXPECT_EQ(FImportacao->GetPlanoTrocaDAO()->RecordCount(), 1);
  EXPECT_EQ(FImportacao->GetAcoesPlanoTrocaDAO()->RecordCount(), 0);
  EXPECT_EQ(FImportacao->GetTipoTrocaDAO()->RecordCount(), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOACOESTROCA"), 0);
}

// The imported plan, loaded by the plan manager for a company it is linked to, takes the same lines
// as the same plan saved through the plan screen's managers, with the same actions and bases.
TEST_F(ImportacaoPlanoTroca, PlanoImportadoCasaComoOGravadoPelasTelas) {
  Importa({"|PLANTRCKVT|60|Importado|",
           Filtros("S", "55", "", "", "5102", "12.345.678/0001-95", "", "84713012", "", {"", "", "", "", "60"}),
           "|ACAOTRCKVT|ICMS|BASE|18|", "|ACAOTRCKVT|ICMS|P_RED|4|41,67|", "|ACAOTRCKVT|LANCAMENTO|OPCAOCFOP|4|1403|"});
  ASSERT_TRUE(Mensagens().empty()) << Mensagens().front();

  // The same plan on the screens: header, row, its lists and its composed base.
  NovoPlano(61, "Pelas telas");
  teste::GravaLinhaPlano(FDono, 61, 1, "", [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(tltSaidas);
    m.SetModelo(55);
    m.SetCODNAT(5102);
    m.SetCODTER(1);
    m.SetNCMPROD(84713012);
    m.SetCODCSTICMSSAIFIL(9);
    m.SetBCICMSACAO(3);
    m.SetALIQREDBCICMS(41.67);
    m.SetCODNATLANCACAO(1403);
  }, false);
  for (const char* l : {"PARTICIPANTE", "NCM"}) {
    auto* f = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, l, true, false);
    TEdit_Codigo_Search_KVT wEdit(&FDono);
    wEdit.SetMultiplaSelecao(true);
    wEdit.SetSelecionados({std::string(l) == "NCM" ? 84713012 : 1});
    f->save(61, 1, wEdit);
  }
  teste::GravaBaseComposta(FDono, 61, 1, tiICMS, true, {"BDSOMANFPROD", "BDSOMAFRETE", "BDSOMADESPACE", "BDSOMAIPI"});
  teste::GravaBaseComposta(FDono, 61, 1, tiICMS, false, {"BDSUBDESC"});
  auto* t = TOKA_BASE_TTIPOTROCAMGR::CreateMgr(&FDono, true, false);
  t->CommandText("select * from OKA_BASE_TTIPOTROCA where 1 = 0");
  t->Append();
  t->SetCODPLATROCA(61);
  t->SetCHAVE(1);
  t->SetCODTPIMP(tiICMS);
  t->Post();

  EXPECT_EQ(Coluna(60, 1, "BDQTDFILTRO"), Coluna(61, 1, "BDQTDFILTRO"));
  for (const char* c : {"BDBCICMSACAO", "BDALIQREDBCICMS", "BDCODNATLANCACAO", "BDCODTER", "BDNCMPROD"})
    EXPECT_EQ(Coluna(60, 1, c), Coluna(61, 1, c)) << c;
  // Lists and composed bases: the same rows.
  EXPECT_EQ(Filhos(60, 1), Filhos(61, 1));
  EXPECT_NE(Filhos(60, 1), "");

  for (int wPlano : {60, 61}) {
    SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, " +
        std::to_string(wPlano) + ", 202401, 1)");
    for (int wEmpresa : {1, 2}) {
      TComponent wRun(nullptr);
      auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wRun, false, false);
      m->SetDAOAcoesExistentes(wEmpresa, 202401, 0, nullptr, tltSaidas, 0);
      // The line as the import of a document fills it: the participant by its registered CNPJ.
      auto wLinha = [](int prCFOP, int prTer) {
        TParametroFiltroTroca p;
        p.SetiTIPOLAN(tltSaidas);
        p.SetiMODELO(55);
        p.SetiCODNAT(prCFOP);
        p.SetsCLASSNAT(TNaturezaOperacao::GetMascaraNatureza(prCFOP, false));
        p.SetiCODTER(prTer);
        p.SetsCNPJTER(prTer == 1 ? "12.345.678/0001-95" : "98765432000198");
        p.SetiNCMPROD(84713012);
        p.SetsCLASSNCM("8471.30.12");
        p.SetiCODCSTICMSSAIFIL(9);
        return p;
      };
      TParametroFiltroTroca p = wLinha(5102, 1), q = wLinha(5405, 1), r = wLinha(5102, 2);
      // Only the company the plan is linked to loads it.
      EXPECT_EQ(m->GetChaveAcoes(&p, wPlano), wEmpresa == 1 ? 1 : 0) << wPlano << " empresa " << wEmpresa;
      if (wEmpresa == 1) {
        ASSERT_NE(m->GetPlanoAtual(), nullptr) << wPlano;
        EXPECT_EQ(m->GetPlanoAtual()->BDBCICMSACAO, 3) << wPlano;
        EXPECT_EQ(m->GetChaveAcoes(&q, wPlano), 0) << wPlano;
        EXPECT_EQ(m->GetChaveAcoes(&r, wPlano), 0) << wPlano;
      }
      m->Finaliza();
    }
  }
}

}  // namespace ImportacaoPlanoTrocaTest
}  // namespace escrita
