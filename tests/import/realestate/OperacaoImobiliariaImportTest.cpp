// Real-estate operations (F200) written by their import record into an import session: operation
// type by export code, values not given left out, the same operation staged once per session, a
// stored operation updated through BDEDITCHAVE, and the session confirmed by the review (new
// operations under keys of the server with their postings; a second import of the same operations
// updates them; another company keeps its own).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliaria.h"
#include "import/realestate/uImportacaoMOVOPIMOBILIARIA_F200DBMgr.h"
#include "import/realestate/uOKA_EMP_TCADINCORPORADORA.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace operacao_imob_import_test {

class OperacaoImobImport : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    for (int e : {1, 2}) {
      const std::string c = std::to_string(e);
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + c + ", 'Incorporadora " + c + "')");
      Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + c +
           ", 202401, 8)");
      Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE) values (" + c +
           ", 3, 'Residencial Sol')");
      Exec("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
           "values (" + c + ", 3, 7, 'Apto 101')");
    }
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador Um', '111')");
    // Export codes: "02" (found from 2 brought to two characters), "3" (found as the number), and
    // "4" before "04" (the number wins).
    for (const char* s : {"(90, 'Venda a prazo', 2, '02')", "(91, 'Permuta', 3, '3')", "(92, 'Outra', 5, '4')",
                          "(93, 'Outra 2', 6, '04')"})
      Exec(std::string("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, "
                       "BDTIPOOPEREXP) values ") + s);
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (1, 8, 'OPEIMOB(2)', 101, 201)");
  }

  // The import-session manager and its record, as an importer makes them.
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* FMgr = nullptr;
  std::unique_ptr<TImportacaoLancamentoOperImobiliaria> Registro(TComponent* prDono) {
    FMgr = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(prDono, true, true);
    FMgr->SetCODTIPOIMPORTACAOLAY(140);
    auto r = std::make_unique<TImportacaoLancamentoOperImobiliaria>();
    r->SetDaoLancamentoOperImobiliaria(FMgr);
    r->Inicializa(prDono);
    return r;
  }
  // One operation of the file: development 3, unit 7, participant 45, type "02".
  static void Operacao(TImportacaoLancamentoOperImobiliaria& r, int prEmp, int prChave, const std::string& prContrato,
                       const char* prValor = "1000.00") {
    r.InicializaVariaveis();
    r.SetCODTIPOLay(140);
    r.SetCODEMPLay(prEmp);
    r.SetCHAVELay(prChave);
    r.SetNOMEMPREENDIMENTO("Residencial Sol");
    r.SetCODEMPREENDIMENTOLay(3);
    r.SetNOMEUNIDIMOB("Apto 101");
    r.SetCODIGOUNIIMOBLay(7);
    r.SetCODTERLay(45);
    r.SetNomeTer("Comprador Um");
    r.SetCNPJTer("111");
    r.SetTIPOOPERIMOBLay(2);
    r.SetDATACONTRATOLay(EncodeDate(2024, 3, 10));
    r.SetNRCONTRATOLay(prContrato);
    r.SetVLRINCIALVENDALay(Currency::Parse(prValor));
  }
  static std::string Campo(TDAOFactory* d, const char* c) {
    TField* f = d->FindField(c);
    return !f || f->IsNull() ? std::string("-") : f->AsString();
  }
  bool Confirma(TComponent* prSessao) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO({FMgr});
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
  // "key|contract|sale value|instalments|type|participant" of the company's stored operations.
  std::vector<std::string> Gravadas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCHAVE, coalesce(BDNRCONTRATO, '-'), coalesce(BDVLRINCIALVENDA, 0), coalesce(BDQTDPARCELAS, -9), "
             "coalesce(BDTIPOOPERIMOB, 0), coalesce(BDCODTER, 0) "
             "from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCODEMP = " + std::to_string(prEmp) + " order by BDCHAVE"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.') + "|" + l[3].AsString() +
                  "|" + l[4].AsString() + "|" + l[5].AsString());
    return w;
  }
  int64_t Provisoes(int prEmp) {
    return Valor("select count(*) from TOL_OKA_EMP_TMOVOPIMOB_F200 t join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on "
                 "(o.BDCODEMP = t.BDCODEMP and o.BDCHAVE = t.BDCHAVELAN) where t.BDCODEMP = " + std::to_string(prEmp));
  }
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

TEST_F(OperacaoImobImport, TheTypeIsFoundByItsExportCodeAndValuesNotGivenAreLeftOut) {
  auto r = Registro(FDono.get());
  struct Caso {
    int Tipo;
    const char* Esperado;
  } wCasos[] = {{2, "2"}, {3, "3"}, {4, "5"}, {9, "-"}, {-1, "-"}};
  int wChave = 0;
  for (const auto& c : wCasos) {
    ++wChave;
    Operacao(*r, 1, wChave, "T" + std::to_string(wChave));
    r->SetTIPOOPERIMOBLay(c.Tipo);
    ASSERT_TRUE(r->SetRegistro());
    EXPECT_EQ(Campo(FMgr, "BDTIPOOPERIMOB"), c.Esperado) << c.Tipo;
  }
  // Without participant code: neither code nor name; with a code and no name: the name "#".
  Operacao(*r, 1, 20, "P1");
  r->SetCODTERLay(-1);
  r->SetRegistro();
  EXPECT_EQ(Campo(FMgr, "BDCODTER") + Campo(FMgr, "BDNOMETER"), "--");
  Operacao(*r, 1, 21, "P2");
  r->SetNomeTer("#");
  r->SetRegistro();
  EXPECT_EQ(Campo(FMgr, "BDCODTER") + "|" + Campo(FMgr, "BDNOMETER"), "45|#");
  // An instalment value never set stays empty, 0,00 is written; an impossible date (0) is no date.
  Operacao(*r, 1, 22, "V1");
  r->SetDATADISTRATOLay(TDateTime(0.0));
  r->SetRegistro();
  EXPECT_EQ(Campo(FMgr, "BDVLRPARCELA") + Campo(FMgr, "BDQTDPARCELAS") + Campo(FMgr, "BDDATADISTRATO"), "---");
  EXPECT_EQ(Campo(FMgr, "BDDISTRATOVLRENTRADA"), "FALSE");
  EXPECT_EQ(Campo(FMgr, "BDCODTIPO") + "|" + Campo(FMgr, "BDTIPOLANINCLU"), "140|140");
  EXPECT_NE(Campo(FMgr, "BDDATAINCLUSAO"), "-");
  EXPECT_NE(Campo(FMgr, "BDHORALAN"), "-");
  EXPECT_EQ(Campo(FMgr, "BDEDITCHAVE"), "-");
  if (WP_CODIGOUSUARIO() > 0) { EXPECT_EQ(Campo(FMgr, "BDCODUSUINCLU"), std::to_string(WP_CODIGOUSUARIO())); }
  Operacao(*r, 1, 23, "V2");
  r->SetVLRPARCELALay(Currency(0));
  r->SetQTDPARCELASLay(0);
  r->SetDistratoVlrEntrada(true);
  r->SetRegistro();
  EXPECT_EQ(FMgr->FN("BDVLRPARCELA").AsCurrency(), Currency(0));
  EXPECT_EQ(Campo(FMgr, "BDQTDPARCELAS"), "0");
  EXPECT_EQ(Campo(FMgr, "BDDISTRATOVLRENTRADA"), "TRUE");
  // The values of a stored operation: its key in BDEDITCHAVE and no inclusion or change dates.
  Operacao(*r, 1, 77, "S1");
  r->SetExisteLancamentoLay(true);
  r->SetRegistro();
  EXPECT_EQ(Campo(FMgr, "BDEDITCHAVE"), "77");
  EXPECT_EQ(Campo(FMgr, "BDDATAINCLUSAO") + Campo(FMgr, "BDHORAINCLUSAO") + Campo(FMgr, "BDDATALAN") +
                Campo(FMgr, "BDHORALAN"),
            "----");
  // Nothing of one operation leaks into the next.
  Operacao(*r, 1, 78, "S2");
  r->SetRegistro();
  EXPECT_EQ(Campo(FMgr, "BDEDITCHAVE") + Campo(FMgr, "BDVLRPARCELA"), "--");
  EXPECT_EQ(Campo(FMgr, "BDDISTRATOVLRENTRADA"), "FALSE");
}

TEST_F(OperacaoImobImport, TheSameOperationIsStagedOncePerSessionAndCompany) {
  auto r = Registro(FDono.get());
  struct Caso {
    int Emp;
    const char* Contrato;
    const char* Valor;
    bool Novo;
  } wCasos[] = {{1, "C-1", "1000.00", true},  {1, "C-1", "2000.00", false}, {1, "C-2", "1000.00", true},
                {2, "C-1", "1000.00", true},  {2, "C-1", "5.00", false},    {1, "C-2", "3.00", false}};
  int wChave = 0;
  for (const auto& c : wCasos) {
    Operacao(*r, c.Emp, ++wChave, c.Contrato, c.Valor);
    EXPECT_EQ(r->SetRegistro(), c.Novo) << c.Emp << " " << c.Contrato << " " << c.Valor;
    // A dropped record leaves the manager on the row staged first, its values untouched.
    if (!c.Novo) { EXPECT_NE(FMgr->FN("BDVLRINCIALVENDA").AsCurrency(), Currency::Parse(c.Valor)); }
  }
  EXPECT_EQ(FMgr->RecordCount(), 3);
  // Another participant name, unit or date is another operation; names not given compare as empty.
  Operacao(*r, 1, 50, "C-1");
  r->SetNomeTer("Outro");
  EXPECT_TRUE(r->SetRegistro());
  Operacao(*r, 1, 51, "C-1");
  r->SetDATACONTRATOLay(EncodeDate(2024, 3, 11));
  EXPECT_TRUE(r->SetRegistro());
  for (int i = 0; i < 2; ++i) {
    Operacao(*r, 1, 60 + i, "C-1");
    r->SetNOMEUNIDIMOB("#");
    r->SetCODTERLay(-1);
    r->SetNomeTer("#");
    EXPECT_EQ(r->SetRegistro(), i == 0);
  }
  EXPECT_EQ(FMgr->RecordCount(), 6);
}

TEST_F(OperacaoImobImport, TheReviewConfirmsNewOperationsUnderServerKeysAndASecondImportUpdatesThem) {
  // A stored operation typed by the host, with its postings.
  auto* wDigitado = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
  wDigitado->Open();
  const int wChaveDigitada = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(1, 0, 1);
  wDigitado->Append();
  wDigitado->SetCODEMP(1);
  wDigitado->SetCHAVE(wChaveDigitada);
  wDigitado->SetCODEMPREENDIMENTO(3);
  wDigitado->SetCODIGOUNIIMOB(7);
  wDigitado->SetCODTER(45);
  wDigitado->SetTIPOOPERIMOB(2);
  wDigitado->SetNRCONTRATO("D-1");
  wDigitado->SetDATACONTRATO(EncodeDate(2024, 1, 5));
  wDigitado->SetDATADISTRATO(EncodeDate(2024, 6, 1));
  wDigitado->SetVLRINCIALVENDA(Currency(800));
  wDigitado->SetDATAINCLUSAO(EncodeDate(2024, 1, 5));
  wDigitado->Post();
  Livros();

  // The file: two new operations and new values of the stored one (its key found by the importer).
  const auto wImporta = [&](int prEmp, const char* prValor, bool prSegunda) {
    auto* s = new TComponent(FDono.get());
    auto r = Registro(s);
    for (int i = 1; i <= 2; ++i) {
      const std::string wContrato = "C-" + std::to_string(i);
      // A second import finds the operations the first one stored.
      const int wGuardada = prSegunda ? FMgr->GetChaveDuplicada(prEmp, 3, 7, EncodeDate(2024, 3, 10), wContrato, 45) : 0;
      Operacao(*r, prEmp, wGuardada > 0 ? wGuardada : i, wContrato, prValor);
      r->SetQTDPARCELASLay(10 * i);
      r->SetExisteLancamentoLay(wGuardada > 0);
      r->SetRegistro();
    }
    if (prEmp == 1) {
      Operacao(*r, 1, wChaveDigitada, "D-1", "950.00");
      r->SetDATACONTRATOLay(EncodeDate(2024, 1, 5));
      r->SetExisteLancamentoLay(true);
      r->SetRegistro();
    }
    const bool wOk = Confirma(s);
    delete s;
    return wOk;
  };
  ASSERT_TRUE(wImporta(1, "1000.00", false));
  const auto wPrimeira = Gravadas(1);
  ASSERT_EQ(wPrimeira.size(), 3u);
  EXPECT_EQ(wPrimeira[0], std::to_string(wChaveDigitada) + "|D-1|950.00|-9|2|45");
  // New operations take keys of the server after the typed one, never the file's sequence.
  const int wK1 = std::stoi(wPrimeira[1].substr(0, wPrimeira[1].find('|')));
  EXPECT_GT(wK1, wChaveDigitada);
  EXPECT_EQ(wPrimeira[1], std::to_string(wK1) + "|C-1|1000.00|10|2|45");
  EXPECT_EQ(wPrimeira[2], std::to_string(wK1 + 1) + "|C-2|1000.00|20|2|45");
  // The stored operation kept what the import did not give.
  const auto wDigitada = Con().ConsultaSQL(
      "select BDDATADISTRATO, BDDATAINCLUSAO, BDCODTIPO from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCODEMP = 1 and "
      "BDCHAVE = " + std::to_string(wChaveDigitada));
  ASSERT_EQ(wDigitada.size(), 1u);
  EXPECT_EQ(wDigitada[0][0].AsDateTime(), EncodeDate(2024, 6, 1));
  EXPECT_EQ(wDigitada[0][1].AsDateTime(), EncodeDate(2024, 1, 5));
  EXPECT_EQ(wDigitada[0][2].AsInteger(), 140);
  // The new operations were posted under their final keys.
  EXPECT_GE(Provisoes(1), 2);
  const int64_t wProvisoes = Provisoes(1);
  Livros();

  // The same file again: the operations are updated, none is added, the postings stay one set.
  ASSERT_TRUE(wImporta(1, "1100.00", true));
  const auto wSegunda = Gravadas(1);
  ASSERT_EQ(wSegunda.size(), 3u);
  EXPECT_EQ(wSegunda[1], std::to_string(wK1) + "|C-1|1100.00|10|2|45");
  EXPECT_EQ(wSegunda[2], std::to_string(wK1 + 1) + "|C-2|1100.00|20|2|45");
  EXPECT_EQ(Provisoes(1), wProvisoes);
  Livros();

  // Another company: its own operations and keys, company 1 untouched.
  ASSERT_TRUE(wImporta(2, "700.00", false));
  const auto wOutra = Gravadas(2);
  ASSERT_EQ(wOutra.size(), 2u);
  EXPECT_NE(wOutra[0].find("|C-1|700.00|10|2|45"), std::string::npos);
  EXPECT_EQ(Gravadas(1), wSegunda);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBILIARIA_F200"), 5);
  Livros();
}

// ---- the writer for a host that holds the values --------------------------------------------------

TEST_F(OperacaoImobImport, TheHostsWriterKeysItsRowsInCallOrderAndTheReviewStoresThem) {
  auto* s = new TComponent(FDono.get());
  auto* w = TImportacaoMOVOPIMOBILIARIA_F200DBMgr::CreateMgr(s);
  // Nothing written: the review is refused with the message.
  EXPECT_FALSE(w->ChamaProcessoTreeView());
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  w->CriaDAONodos();
  for (int i = 1; i <= 3; ++i) {
    w->InicializaVariaveis();
    w->FCODEMPLay = 1;
    w->FCHAVELay = 99;
    if (i < 3) {
      w->FCODEMPREENDIMENTOLay = 3;
      w->FCODIGOUNIIMOBLay = 7;
      w->FCODTERLay = 45;
      w->FTIPOOPERIMOBLay = 2;
      w->FDATACONTRATOLay = EncodeDate(2024, 3, 10);
      w->FNRCONTRATOLay = "H-" + std::to_string(i);
      w->FVLRINCIALVENDALay = Currency(1000);
      w->FCODUSULay = i == 1 ? 7 : -1;
    }
    w->SetRegistro();
  }
  FMgr = w->GetDAOMOVOPIMOBILIARIA_F200();
  std::vector<std::string> wLinhas;
  for (FMgr->First(); !FMgr->Eof(); FMgr->Next())
    wLinhas.push_back(Campo(FMgr, "BDCODEMP") + "|" + Campo(FMgr, "BDCHAVE") + "|" + Campo(FMgr, "BDTIPOLANINCLU") + "|" +
                      Campo(FMgr, "BDCODEMPREENDIMENTO") + "|" + Campo(FMgr, "BDNRCONTRATO") + "|" +
                      Campo(FMgr, "BDVLRINCIALVENDA") + "|" + Campo(FMgr, "BDCODUSU"));
  const std::string wLogado = WP_CODIGOUSUARIO() > 0 ? std::to_string(WP_CODIGOUSUARIO()) : "-";
  ASSERT_EQ(wLinhas.size(), 3u);
  EXPECT_EQ(wLinhas[0].substr(0, wLinhas[0].rfind('|')), "1|1|100|3|H-1|1000");
  EXPECT_EQ(wLinhas[0].substr(wLinhas[0].rfind('|') + 1), "7");
  EXPECT_EQ(wLinhas[1].substr(wLinhas[1].rfind('|') + 1), wLogado);
  // Only the company given: company, key and inclusion kind (and the user) alone.
  EXPECT_EQ(wLinhas[2], "1|3|100|-|-|-|" + wLogado);
  // Confirmed by the review: three operations under keys of the server, posted where consistent.
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(s);
  u->SetListaDAO({FMgr});
  u->SetSemTela(true);
  ASSERT_TRUE(u->ExecutaImportacao());
  const auto g = Gravadas(1);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NE(g[0].find("|H-1|1000.00|-9|2|45"), std::string::npos);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDTIPOLANINCLU = 100"), 3);
  delete s;
  Livros();
}

// ---- developers and budgeted-cost supplements ------------------------------------------------------

TEST_F(OperacaoImobImport, DevelopersTakeServerCodesAndSupplementsListInTheOrderRecorded) {
  auto* d = TOKA_EMP_TCADINCORPORADORAMGR::CreateMgr(FDono.get(), true);
  d->Open();
  std::vector<int> wCodigos;
  for (int e : {1, 1, 2}) {
    const int c = TOKA_EMP_TCADINCORPORADORAMGR::GetChaveServidor(e, 0, 1);
    wCodigos.push_back(c);
    d->Append();
    d->SetCODEMP(e);
    d->SetCODINCORP(c);
    d->SetCNPJINCORP("12.345.678/0001-90");
    d->SetNOMEINCORP("Incorporadora " + std::to_string(wCodigos.size()));
    d->Post();
  }
  EXPECT_GT(wCodigos[1], wCodigos[0]);
  // A block of two answers its first code, the next after the ones handed out.
  const int wBloco = TOKA_EMP_TCADINCORPORADORAMGR::GetChaveServidor(1, 0, 2);
  EXPECT_GT(wBloco, wCodigos[1]);
  EXPECT_EQ(TOKA_EMP_TCADINCORPORADORAMGR::GetChaveServidor(1, 0, 1), wBloco + 2);
  auto* c = TOKA_EMP_TCADINCORPORADORAMGR::CreateMgr(FDono.get(), false);
  c->GetConsulta(1);
  EXPECT_EQ(c->RecordCount(), 2);
  auto* f = TOKA_EMP_TCADINCORPORADORAMGR::CreateMgrFirst0(FDono.get(), false);
  EXPECT_EQ(f->GetTypePost(), tpFirst0);

  auto* s = TOKA_EMP_TCADCOMPLCUSTORCADOMGR::CreateMgr(FDono.get(), true);
  s->Open();
  for (const auto& [e, v] : std::vector<std::pair<int, const char*>>{{1, "300.00"}, {2, "5.00"}, {1, "100.00"}}) {
    s->Append();
    s->SetCODEMP(e);
    s->SetCODEMPREENDIMENTO(3);
    s->SetCOMPLVLRORC(Currency::Parse(v));
    s->Post();
  }
  auto* l = TOKA_EMP_TCADCOMPLCUSTORCADOMGR::CreateMgr(FDono.get(), false);
  l->GetConsultaComplCustoOrcado(1);
  std::vector<std::string> wValores;
  int wAnterior = 0;
  for (l->First(); !l->Eof(); l->Next()) {
    wValores.push_back(l->GetCOMPLVLRORC().ToFixed(2, '.'));
    EXPECT_GT(l->GetDATACOMPLVLRORC(), wAnterior);
    wAnterior = l->GetDATACOMPLVLRORC();
  }
  EXPECT_EQ(wValores, (std::vector<std::string>{"300.00", "100.00"}));
}

}  // namespace operacao_imob_import_test
}  // namespace escrita
