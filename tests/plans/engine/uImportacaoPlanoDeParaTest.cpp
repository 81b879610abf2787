// The import of CFOP conversion plans (de-para) on copies of the template database: the registries
// written through their managers, the file read by the importer, the review confirmed as the host
// confirms it, and the rows read back from the tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uImportacaoPlanoDeParaDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportacaoPlanoDeParaTest {

constexpr const char* cTela = "TfrImportacaoPlanoDeParaTreeViewYK";

// One stored row of a plan: nature from, nature to, movement, filter count, participant, CST, NCM
// (-1 for null), in key order.
using TLinha = std::tuple<int, int, int, int, int, int, int>;

class ImportacaoPlanoDePara : public ::testing::Test {
protected:
  void SetUp() override {
    for (int n : {1102, 1202, 1403, 1405, 5102, 5405, 6102}) NovaNatureza(n);
    NovoNCM(84713012, "8471.30.12");
    // "000" is 1 in the official table every database has; "00" a code of the office's own.
    SQL("insert into OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS) values (9002, '00')");
    NovoParticipante(1, "12.345.678/0001-95");  // registered formatted
    NovoParticipante(2, "98765432000198");      // registered as digits
    NovoParticipante(3, "123.456.789-09");
    TPackagesUtil::RegistraTela(cTela, [this](const TPedidoTela& p) {
      ++FTelas;
      FListaDAO = p.FListaDAO;
      if (FConfirma) FImportacao->ConfirmaImportacao();
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTela);
    std::filesystem::remove(FArquivo);
  }

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void NovaNatureza(int prCodigo) { teste::NovaNaturezaPlano(FDono, prCodigo); }
  void NovoNCM(int prCodigo, const std::string& prClassificacao) { teste::NovoNCMPlano(FDono, prCodigo, prClassificacao); }
  void NovoParticipante(int prCodigo, const std::string& prDoc) { teste::NovoParticipantePlano(FDono, prCodigo, prDoc); }

  // Imports the lines (as a file) with a new importer; the review confirms unless told otherwise.
  TImportacaoPlanoDeParaMGR& Importa(const std::vector<std::string>& prLinhas, int prCodPlano = 0) {
    {
      std::ofstream f(FArquivo, std::ios::binary | std::ios::trunc);
      for (const auto& l : prLinhas) f << l << "\r\n";
    }
    FImportacao = TImportacaoPlanoDeParaMGR::CreateMgr(&FDono);
    FImportacao->FArquivo.FFileList = {FArquivo};
    FImportacao->SetCODPLANO(prCodPlano);
    FImportacao->Execute();
    return *FImportacao;
  }

  std::vector<TLinha> Linhas(int prPlano) {
    std::vector<TLinha> w;
    auto v = [](const Variant& x) { return x.IsNull() ? -1 : static_cast<int>(x.AsInt64Def()); };
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODNATDE, BDCODNATPARA, BDMOVIMENTO, BDQTDFILTRO, BDCODTER, BDCODCSTICMS, BDNCMPROD "
             "from OKA_BASE_TPLANOCFOPCONF where BDCODPLACFOP = " +
             std::to_string(prPlano) + " order by BDCHAVE"))
      w.emplace_back(v(l[0]), v(l[1]), v(l[2]), v(l[3]), v(l[4]), v(l[5]), v(l[6]));
    return w;
  }
  int Conta(const std::string& prSQL) {
    return static_cast<int>(FBanco.Conexao().ConsultaSQL(prSQL).front()[0].AsInt64Def());
  }
  std::vector<std::string> Mensagens() {
    std::vector<std::string> w;
    for (const auto& i : FImportacao->GetInconsistencias()->Itens()) w.push_back(i.FMensagem);
    return w;
  }

  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  std::string FArquivo = (escrita::teste::PastaDoProcesso() /
                          (std::string("depara_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                             .string();
  TImportacaoPlanoDeParaMGR* FImportacao = nullptr;
  bool FConfirma = true;
  int FTelas = 0;
  std::vector<TComponent*> FListaDAO;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
};

// Each row line as the file gives it and the row stored: the source takes the target's direction,
// punctuation is dropped, a movement outside E/S/RE/RT/0-3 follows the target, NCM "0" and an empty
// CST are no filters.
TEST_F(ImportacaoPlanoDePara, CadaLinhaDeNaturezaGravaALinhaDoPlano) {
  struct TCaso {
    std::string Linha;
    TLinha Esperada;
  };
  const std::vector<TCaso> wCasos = {
      {"|CHAVENATKVT|5.405|0|1.403||E|", {1405, 1403, 0, 2, -1, -1, -1}},
      {"|CHAVENATKVT|5102||1202|00|", {1102, 1202, 0, 3, -1, 9002, -1}},
      {"|CHAVENATKVT|1.102|8471.30.12|5.102||X|", {5102, 5102, 1, 3, -1, -1, 84713012}},
      {"|CHAVENATKVT|1102|84713012|6102|000|RT|", {6102, 6102, 3, 4, -1, 1, 84713012}},
      {"|CHAVENATKVT|5102||1102||RE|", {1102, 1102, 2, 2, -1, -1, -1}},
      {"|CHAVENATKVT|1102||5102||7|", {5102, 5102, 1, 2, -1, -1, -1}},
      {"|CHAVENATKVT|5102||1102||1|", {1102, 1102, 1, 2, -1, -1, -1}},
  };
  std::vector<std::string> wArquivo = {"|DEPARAKVT|10|Plano dez|"};
  std::vector<TLinha> wEsperadas;
  for (const auto& c : wCasos) {
    wArquivo.push_back(c.Linha);
    wEsperadas.push_back(c.Esperada);
  }
  Importa(wArquivo);
  EXPECT_EQ(FTelas, 1);
  EXPECT_TRUE(Mensagens().empty()) << Mensagens().front();
  EXPECT_EQ(Linhas(10), wEsperadas);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP where BDCODPLACFOP = 10 and BDDESCPLACFOP = 'Plano dez'"), 1);
}

// Participants: a repeated CNPJ gives its row again; a CNPJ or CPF is found whether the file or the
// registry writes it with punctuation or as digits.
TEST_F(ImportacaoPlanoDePara, ParticipantesDaLinhaPorCPFOuCNPJ) {
  Importa({"|DEPARAKVT|7|Plano|", "|CHAVENATKVT|5102||1102|||",
           "|PARTCIPANTEKVT||Um|12.345.678/0001-95|",      // formatted, registered formatted
           "|PARTCIPANTEKVT||Um de novo|12345678000195|",  // the same CNPJ as digits
           "|PARTCIPANTEKVT||Dois|98.765.432/0001-98|",    // formatted, registered as digits
           "|CHAVENATKVT|5102||1202|||", "|PARTCIPANTEKVT||Tres|12345678909|"});
  EXPECT_TRUE(Mensagens().empty());
  EXPECT_EQ(Linhas(7), (std::vector<TLinha>{{1102, 1102, 0, 3, 1, -1, -1},
                                            {1102, 1102, 0, 3, 1, -1, -1},
                                            {1102, 1102, 0, 3, 2, -1, -1},
                                            {1102, 1202, 0, 3, 3, -1, -1}}));
}

// A participant registered under several codes: the rule takes the lowest code whose document, dots,
// slashes, dashes and blanks taken out, equals the file's digits, whatever the order of registration
// and the punctuation of either; the import run twice stores the same rows.
TEST_F(ImportacaoPlanoDePara, UmDocumentoCadastradoVariasVezesTomaOMenorCodigo) {
  struct TCaso {
    const char* FDocumento;  // as the file writes it
    std::vector<std::pair<int, const char*>> FCadastros;
    int FCodigo;
  };
  const TCaso cCasos[] = {
      {"11.444.777/0001-61", {{48, "11444777000161"}, {45, "11.444.777/0001-61"}, {47, "11.444.777/0001-61"}}, 45},
      {"33000167000101", {{58, "33.000.167/0001-01"}, {52, "33000167000101"}, {56, "33000167000101"}}, 52},
      {"04.252.011/0001-10", {{69, "04252011000110"}, {61, "04 252 011 0001 10"}, {64, "04.252.011/0001-10"}}, 61},
  };
  std::vector<std::string> wArquivo = {"|DEPARAKVT|12|Plano|", "|CHAVENATKVT|5102||1102|||"};
  std::vector<TLinha> wEsperadas;
  for (const TCaso& c : cCasos) {
    for (const auto& [wCod, wDoc] : c.FCadastros) NovoParticipante(wCod, wDoc);
    wArquivo.push_back(std::string("|PARTCIPANTEKVT||P|") + c.FDocumento + "|");
    wEsperadas.emplace_back(1102, 1102, 0, 3, c.FCodigo, -1, -1);
  }
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    if (wVez == 1) FRespostas.AddResposta(mrYes);  // "já existe na base, deseja atualizar?"
    Importa(wArquivo);
    EXPECT_TRUE(Mensagens().empty()) << Mensagens().front();
    EXPECT_EQ(Linhas(12), wEsperadas);
  }
}

// Codes not registered are reported with their line and never stop the import; a row whose
// participant is not a CPF or a CNPJ, or is not registered, is not written for every participant
// instead.
TEST_F(ImportacaoPlanoDePara, CodigosInexistentesEDocumentoInvalidoSaoInformados) {
  Importa({"|DEPARAKVT|8|Plano|",
           "|CHAVENATKVT|5102|1234|1102|999|",             // 2: NCM and CST dropped, row kept
           "|CHAVENATKVT|5999||1999|||",                   // 3: neither nature: no row
           "|CHAVENATKVT|5102||1102||S|",                  // 4
           "|PARTCIPANTEKVT||Fulano|ABC' or 1=1 --|",      // 5: not a CPF/CNPJ
           "|CHAVENATKVT|5102||1202|||",                   // 6
           "|PARTCIPANTEKVT||Sicrano|11.111.111/0001-11|",  // 7: not registered
           "|CHAVENATKVT|5102||1102||E|",                  // 8
           "|PARTCIPANTEKVT||Beltrano|1234|",              // 9: too few digits
           "|PARTCIPANTEKVT||Dois|98765432000198|"});      // 10: registered
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             "Plano: 8, NCM: '1234' inexistente no #SISTEMA#! Linha: 2.",
                             "Plano: 8, CST: '999' inexistente no #SISTEMA#! Linha: 2.",
                             "Plano: 8, CFOP: '1999' inexistente no #SISTEMA#! Linha: 3.",
                             "Plano: 8, CFOP: '1999' inexistente no #SISTEMA#! Linha: 3.",
                             "Plano: 8, CPF/CNPJ 'ABC'' or 1=1 --' do participante 'Fulano' inválido! Linha: 5.",
                             "Plano: 8, participante 'Sicrano' inexistente no #SISTEMA#! Linha: 7.",
                             "Plano: 8, CPF/CNPJ '1234' do participante 'Beltrano' inválido! Linha: 9.",
                         }));
  EXPECT_EQ(Linhas(8), (std::vector<TLinha>{{1102, 1102, 0, 2, -1, -1, -1}, {1102, 1102, 0, 3, 2, -1, -1}}));
  EXPECT_EQ(Conta("select count(*) from TTERCEIRO"), 3);
}

// The same file imported again into the plan it made: the plan is asked about once, and rows already
// stored are not written twice; another plan stays as it was.
TEST_F(ImportacaoPlanoDePara, SegundaImportacaoNaoDuplicaLinhas) {
  // Another plan, saved on the registry screen.
  auto* h = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(&FDono, true, false);
  h->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
  h->Append();
  h->SetCODPLACFOP(20);
  h->SetDESCPLACFOP("Outro");
  h->Post();
  auto* r = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(&FDono, true, false);
  r->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
  r->Append();
  r->SetCODPLACFOP(20);
  r->SetCHAVE(r->GetNovaChave(20));
  r->SetCODNATDE(5102);
  r->SetCODNATPARA(1102);
  r->SetMOVIMENTO(0);
  r->SetQTDFILTRO(2);
  r->Post();
  const auto wOutro = Linhas(20);

  const std::vector<std::string> wArquivo = {
      "|DEPARAKVT|10|Dez|", "|CHAVENATKVT|5102||1102|||", "|PARTCIPANTEKVT||Um|12345678000195|",
      "|PARTCIPANTEKVT||Um|12345678000195|", "|DEPARAKVT|11|Onze|", "|CHAVENATKVT|5.405|0|1.403||E|"};
  Importa(wArquivo);
  const auto wDez = Linhas(10), wOnze = Linhas(11);
  ASSERT_EQ(wDez.size(), 2u);
  ASSERT_EQ(wOnze.size(), 1u);

  FRespostas.AddResposta(mrYesToAll);
  Importa(wArquivo);
  ASSERT_EQ(FRespostas.RespostasPendentes(), 0);
  int wPerguntas = 0;
  for (const auto& d : FRespostas.Dialogos()) wPerguntas += !d.SoOk();
  EXPECT_EQ(wPerguntas, 1);
  EXPECT_EQ(FImportacao->GetQtdRepetidas(), 3);
  EXPECT_EQ(Linhas(10), wDez);
  EXPECT_EQ(Linhas(11), wOnze);
  EXPECT_EQ(Linhas(20), wOutro);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP"), 3);

  // Answered "no": the file's plans become new plans, the stored ones untouched.
  FRespostas.AddResposta(mrNoToAll);
  Importa(wArquivo);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP"), 5);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP where BDCODPLACFOP > 20"), 2);
  EXPECT_EQ(Linhas(10), wDez);
  EXPECT_EQ(Linhas(20), wOutro);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOPCONF"), 1 + 3 + 3);

  // Into a plan chosen on the screen: no header staged, only the rows the plan lacks.
  Importa(wArquivo, 20);
  EXPECT_EQ(Linhas(20), (std::vector<TLinha>{wOutro.front(), {1102, 1102, 0, 3, 1, -1, -1},
                                             {1102, 1102, 0, 3, 1, -1, -1}, {1405, 1403, 0, 2, -1, -1, -1}}));
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP"), 5);
}

// The confirmation writes the headers and the rows together: when a header cannot be written, no
// row of the import is.
TEST_F(ImportacaoPlanoDePara, ConfirmacaoGravaTudoOuNada) {
  FConfirma = false;
  Importa({"|DEPARAKVT|30|Trinta|", "|CHAVENATKVT|5102||1102|||"});
  ASSERT_EQ(FTelas, 1);
  // Meanwhile another user saves plan 30 on the registry screen.
  auto wOutra = FBanco.NovaConexao();
  wOutra->ExecSQL("insert into OKA_BASE_TPLANOCFOP (BDCODPLACFOP, BDDESCPLACFOP) values (30, 'Outro usuário')");
  EXPECT_THROW(FImportacao->ConfirmaImportacao(), Exception);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOPCONF"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOP where BDDESCPLACFOP = 'Trinta'"), 0);
}

// A file without plans says so and opens no review; a plan code that is not a number stops the run
// without a review.
TEST_F(ImportacaoPlanoDePara, ArquivoSemDadosOuCodigoInvalido) {
  Importa({"|OUTRAKVT|1|", "", "|CHAVENATKVT|5102||1102|||", "|OUTRAKVT|2|"});
  EXPECT_EQ(FTelas, 0);
  EXPECT_EQ(Mensagens(),
            (std::vector<std::string>{"Natureza 1102 sem plano (linha DEPARAKVT) anterior, não importada! Linha: 3."}));
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Não há dados a serem importados!");

  EXPECT_THROW(Importa({"|DEPARAKVT|1|Um|", "|CHAVENATKVT|5102||1102|||", "|DEPARAKVT|X|Xis|",
                        "|CHAVENATKVT|5102||1202|||"}),
               Exception);
  EXPECT_EQ(FTelas, 0);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLANOCFOPCONF"), 0);
}

}  // namespace ImportacaoPlanoDeParaTest
}  // namespace escrita
