// The lookups of the registries that later subsystems own (GIA-MG motives, SC legal complements,
// GARE-SP keys, I200 details, ECF links, DCOMP guides, real-estate contracts, e-CredAc framings,
// 1210 uses, refunds, income paid, CPRB adjustments, municipal-activity configurations) and of the
// partial totalizers: what each
// finds, what it refuses, and how its masters qualify the code. The cases of a table run one after
// another on the same edit, as a screen searches again and again, so a lookup that judged the rows
// of the search before would show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKFamiliasTest {

// The members are public: the cases' master functions set them up through a reference.
class Familias : public ::testing::Test {
public:
  // Members are built in this order and destroyed in reverse, so the database and the responder
  // outlive the panels and edits declared after them.
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FResp;
  // Built from FResp, so it has to stay declared after it.
  TInstalaRespondedor FInst{FResp};
  // The two panels receive what a lookup shows; Roda compares their captions with Painel and
  // Adicional.
  TPanel FPanel{nullptr};
  TPanel FAdicional{nullptr};
  // The one edit under test. Its state carries from case to case inside a test, but googletest
  // builds a new fixture for each TEST_F, so nothing passes from one test to the next.
  TEdit_Codigo_Search_YK FEdit{nullptr};
  // The screen's controls the cases hand the edit as masters.
  TEdit_Codigo_Search_YK FEmpresa{nullptr};
  // A general master edit: depending on the test it holds a motive type, a municipal activity, a
  // configuration code, or stays empty to fill its position.
  TEdit_Codigo_Search_YK FItem{nullptr};
  TEdit_Date_Padrao_KVT FData{nullptr};
  TComboBox_Loockup_Padrao_YK FCombo{nullptr};

  void SetUp() override {
    FEdit.SetPanel(&FPanel);
    FEdit.SetPanelAdicional(&FAdicional);
    // The cases select by key, not by caption. Key 3 serves as I200 group and as ECF register, key
    // 5 as ECF register only.
    FCombo.AddItemChave("Grupo 3", Variant(3));
    FCombo.AddItemChave("Grupo 5", Variant(5));
  }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // Company prEmpresa ("": none) as the master edit.
  void Empresa(const char* prEmpresa) {
    FEdit.SetEditMaster(nullptr);
    // Null ends here with the edit detached, which is how Roda resets it. Any text, "0" included,
    // goes on and is attached, as the contract case with company 0 needs.
    if (!prEmpresa) return;
    FEmpresa.SetText(prEmpresa);
    FEdit.SetEditMaster(&FEmpresa);
  }

  // The rows are brace-initialised in field order, so a new field belongs at the end with a
  // default, as Linhas has. A nullptr given for Masters makes an empty function, which Roda skips.
  struct TCaso {
    const char* Nome;
    TTypeCodeYK Tipo;
    std::function<void(Familias&)> Masters;  // the screen's masters for the case (none: no masters)
    const char* Codigo;
    const char* Mensagem;  // "" none
    const char* Painel;
    const char* Adicional;
    int Linhas = -1;  // the rows the query object holds (-1: not checked)
  };

  // Runs each case as reset, masters, type, text, search, comparison. The reset happens before a
  // case and not after the last one, so code following a call still sees that case's masters, text
  // and query object.
  void Roda(const std::vector<TCaso>& prCasos) {
    for (const TCaso& c : prCasos) {
      SCOPED_TRACE(c.Nome);
      // Undoes what the case before may have set. The condition given to
      // SetWhereSqlMultiSelecaoChaves and the object given to SetSimplesNacional are not reset
      // here; the IRLP test relies on its condition lasting through the whole table.
      FEdit.ClearMasterControls();
      Empresa(nullptr);
      FEdit.SetAceitaNaoCadastrado(false);
      FEdit.SetAceitaVazio(false);
      // Must follow the resets, because a case may itself turn on a flag, as the one accepting
      // empty values does.
      if (c.Masters) c.Masters(*this);
      // The responder keeps the dialogs of all the cases so far, so only a count above this one
      // shows that the present case raised a message.
      const size_t n = FResp.Dialogos().size();
      FEdit.SetTipoCodigoYK(c.Tipo);
      // Typed anew (a new text clears the mark of the search before).
      FEdit.SetText("");
      FEdit.SetText(c.Codigo);
      FEdit.Search();
      // With no new dialog the text is empty, so a message left from an earlier case cannot
      // satisfy this one. If a case raises several, the last is compared.
      const std::string wMensagem = FResp.Dialogos().size() > n ? FResp.Dialogos().back().FMensagem : std::string();
      EXPECT_EQ(wMensagem, c.Mensagem);
      // An expected message also means the edit must be marked inconsistent, and an empty one that
      // it must not be. A lookup that finds nothing but stays silent therefore passes with "" and
      // an unmarked edit.
      EXPECT_EQ(FEdit.GetInconsistente(), *c.Mensagem != 0);
      // Checked on refusals too: after "motive found" fills both panels, "motive not registered"
      // must leave them blank.
      EXPECT_EQ(FPanel.Caption(), c.Painel);
      EXPECT_EQ(FAdicional.Caption(), c.Adicional);
      if (c.Linhas >= 0) {
        // A fatal assertion, since the next line dereferences the pointer. It leaves Roda,
        // skipping the remaining cases, but the calling test goes on.
        ASSERT_NE(FEdit.DaoFactoryAtual(), nullptr);
        EXPECT_EQ(FEdit.DaoFactoryAtual()->RecordCount(), c.Linhas);
      }
    }
  }
};

// Most refusals here search a row that does exist and fails a single condition, so they show which
// master excluded it.
TEST_F(Familias, StateDeclarationCodesAndLinks) {
  // The code typed is BDORDEMMOTIVO, while the panel shows BDCODMOTIVO: typing 1 gives "10" and
  // "Devolução".
  Exec("insert into OKA_BASE_TTABMOTOCOMG (BDORDEMMOTIVO, BDCODTPOCO, BDCODMOTIVO, BDDESCRICAO) values (1, 2, 10, 'Devolução')");
  Exec("insert into OKA_BASE_TTABMOTOCOMG (BDORDEMMOTIVO, BDCODTPOCO, BDCODMOTIVO, BDDESCRICAO) values (2, 5, 20, 'Extravio')");
  // The caption joins the text, the number with the last two digits of the year, the annex and the
  // article: 2870 and 2001 become "2870/01".
  Exec("insert into OKA_BASE_TCOMPLEMENTOAJUSTESC (BDCODCOMPAJU, BDTEXTOLEGAL, BDNUMERO, BDANOEDICAO, BDANEXO, BDARTIGO) "
       "values (1, 'RICMS', '2870', 2001, 'Anexo 2', 'Art. 15')");
  Exec("insert into OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED, BDCLASSIFICACAO, BDDESCRICAO) "
       "values (10, 3, 'R10', '10', 'Receitas financeiras')");
  // Same group as row 10, but it ended on 31 December 2023, so only the date can refuse it in
  // March 2024.
  Exec("insert into OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED, BDCLASSIFICACAO, BDDESCRICAO, "
       "BDDATAVIGFIM) values (11, 3, 'R11', '11', 'Receitas antigas', '2023-12-31')");
  // No end date, so only its group, 5 instead of 3, can refuse it.
  Exec("insert into OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED, BDCLASSIFICACAO, BDDESCRICAO) "
       "values (12, 5, 'R12', '12', 'Outro grupo')");
  Exec("insert into TTABDINAMICA_ECF (BDCODREGECF, BDCODTABDIN, BDCODIGO, BDDESCRICAO) values (5, 7, 'L100.7', 'Linha 7')");

  // The master's value is compared with the column named here. With 5, motive 1 (type 2) is
  // refused and motive 2 (type 5) is found.
  auto tipo5 = [](Familias& f) { f.FEdit.AddEditsMaster(&f.FItem).NomeCampoTabela = "BDCODTPOCO"; f.FItem.SetText("5"); };
  auto grupo3Marco = [](Familias& f) {
    f.FCombo.SetKeyValue(Variant(3));
    f.FData.SetText("15/03/2024");
    f.FEdit.AddMasterControl(&f.FCombo);
    f.FEdit.AddMasterControl(&f.FData);
  };
  // Differs from grupo3Marco only in the empty date, so the refusal of code 10, found with March
  // 2024, comes from the missing month.
  auto grupoSemData = [](Familias& f) {
    f.FCombo.SetKeyValue(Variant(3));
    f.FData.SetText("");
    f.FEdit.AddMasterControl(&f.FCombo);
    f.FEdit.AddMasterControl(&f.FData);
  };
  auto registro = [](int prChave) {
    return [prChave](Familias& f) {
      // 0 stands for no register: the combo is still a master, but with an empty key.
      f.FCombo.SetKeyValue(prChave ? Variant(prChave) : Variant());
      f.FEdit.AddMasterControl(&f.FCombo);
    };
  };
  const char* cMotivo = "Campo não cadastrado! F4 para cadastrar.";
  const char* cECF = "Vínculo SPED ^ECF não cadastrado!";
  Roda({
      {"motive found", tcTabMotOcoGIAMG, nullptr, "1", "", "10", "Devolução"},
      {"motive not registered", tcTabMotOcoGIAMG, nullptr, "9", cMotivo, "", ""},
      {"motive of another type than the masters'", tcTabMotOcoGIAMG, tipo5, "1", cMotivo, "", ""},
      {"motive of the masters' type", tcTabMotOcoGIAMG, tipo5, "2", "", "20", "Extravio"},
      {"legal complement composed", tcComplementoAjusteSC, nullptr, "1", "", "[DL: RICMS, 2870/01, Anexo 2, Art. 15]", ""},
      {"legal complement not registered", tcComplementoAjusteSC, nullptr, "2", "Código inválido!", "", ""},
      {"I200 code of the group valid in the month", tcMovFinCodDet, grupo3Marco, "10", "", "R10", "Receitas financeiras"},
      {"I200 code no longer valid", tcMovFinCodDet, grupo3Marco, "11", "Código inválido!", "", ""},
      {"I200 code of another group", tcMovFinCodDet, grupo3Marco, "12", "Código inválido!", "", ""},
      {"I200 code without the month", tcMovFinCodDet, grupoSemData, "10", "Código inválido!", "", ""},
      {"ECF link of the register", tcTabDinSpedECF, registro(5), "7", "", "Linha 7", ""},
      {"ECF link of another register", tcTabDinSpedECF, registro(3), "7", cECF, "", ""},
      {"ECF link without a register", tcTabDinSpedECF, registro(0), "7", cECF, "", ""},
  });
  // The ECF link is reported whatever the edit accepts; the others are not.
  FEdit.SetAceitaNaoCadastrado(true);
  // The combo without a key, from the last case of the table, is still the master here.
  FEdit.SetTipoCodigoYK(tcTabDinSpedECF);
  FEdit.SetText("8");
  FEdit.Search();
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, cECF);
  FEdit.SetTipoCodigoYK(tcComplementoAjusteSC);
  // The text is already "8" from the ECF search. Emptying it first makes the next "8" a new text,
  // which clears the mark that search left.
  FEdit.SetText("");
  FEdit.SetText("8");
  FEdit.Search();
  EXPECT_FALSE(FEdit.GetInconsistente());
}

TEST_F(Familias, CompanyRecordsQualifiedByTheCompany) {
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (1, 'IRPJ')");
  // The guide is searched by BDCHAVEDARF, and the caption is the tax description reached through
  // BDCODIMP: key 4 shows "IRPJ".
  Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDCODIMP, BDREFERENCIA, BDVALOR, BDCODREC, BDDATAVCTO) "
       "values (12, 4, 1, 202403, 100, 2089, '2024-04-30')");
  Exec("insert into TCONTRATO_IMOBILIARIO (BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDESCCOMP) values (12, 1, 'CT-10', 'Sala 3')");
  Exec("insert into OKA_BASE_TENQLEGAL (BDCODLEGAL, BDDESCRICAO) values (50, 'Art. 71')");
  // The limits are year times 100 plus month, both inclusive. The day does not count: 31/12/2023
  // becomes 202312 and still falls in this range, while 15/03/2024 becomes 202403 and does not.
  Exec("insert into OKA_EMP_TENQLEGAL_ECREDAC (BDCODEMP, BDCODENQLEGAL, BDREFINI, BDREFFIM, BDCODLEGAL) values (12, 1, 202301, 202312, 50)");
  // An end of 0 means still open: March 2024 (202403) is accepted, December 2023 (202312) comes
  // before the start and is refused.
  Exec("insert into OKA_EMP_TENQLEGAL_ECREDAC (BDCODEMP, BDCODENQLEGAL, BDREFINI, BDREFFIM, BDCODLEGAL) values (12, 2, 202401, 0, 50)");

  auto empresa = [](const char* e) { return [e](Familias& f) { f.Empresa(e); }; };
  auto empresaMes = [](const char* prMes) {
    return [prMes](Familias& f) {
      f.Empresa("12");
      f.FData.SetText(prMes);
      f.FEdit.AddMasterControl(&f.FData);
    };
  };
  auto aceitaVazio = [](Familias& f) {
    f.Empresa("12");
    f.FEdit.SetAceitaVazio(true);
  };
  const char* cContrato = "Contrato imobiliário não cadastrado!";
  const char* cEnquadramento = "Lançamento de enquadramento legal e-CredAc/SP não cadastrado!";
  // Without a date master the validity is not judged, so framing 1 is found for company 12
  // although the same code is refused for March 2024.
  Roda({
      {"guide of the company", tcDCompImposto, empresa("12"), "4", "", "IRPJ", ""},
      {"guide not issued", tcDCompImposto, empresa("12"), "5", "Código inválido!", "", ""},
      {"guide of another company", tcDCompImposto, empresa("13"), "4", "Código inválido!", "", ""},
      {"guide without the company", tcDCompImposto, nullptr, "4", "Código inválido!", "", ""},
      {"guide not issued, empty values accepted", tcDCompImposto, aceitaVazio, "5", "", "", ""},
      {"contract of the company", tcContratoImob, empresa("12"), "1", "", "CT-10 - Sala 3", ""},
      {"contract of another company", tcContratoImob, empresa("13"), "1", cContrato, "", ""},
      {"contract without the company", tcContratoImob, nullptr, "1", cContrato, "", ""},
      {"contract with company 0", tcContratoImob, empresa("0"), "1", cContrato, "", ""},
      {"framing of the company", tcEnqLegal_eCredAc, empresa("12"), "1", "", "Art. 71", ""},
      {"framing of another company", tcEnqLegal_eCredAc, empresa("13"), "1", cEnquadramento, "", ""},
      {"framing without the company", tcEnqLegal_eCredAc, nullptr, "2", cEnquadramento, "", ""},
      {"framing expired in the month", tcEnqLegal_eCredAc, empresaMes("15/03/2024"), "1", cEnquadramento, "", ""},
      {"open framing valid in the month", tcEnqLegal_eCredAc, empresaMes("15/03/2024"), "2", "", "Art. 71", ""},
      {"open framing before it starts", tcEnqLegal_eCredAc, empresaMes("15/12/2023"), "2", cEnquadramento, "", ""},
      {"closed framing in its last month", tcEnqLegal_eCredAc, empresaMes("31/12/2023"), "1", "", "Art. 71", ""},
  });
}

// These lookups stay silent on a miss, so the number of rows is what tells found from not found.
TEST_F(Familias, RowsTheCallerReadsWithoutMessages) {
  Exec("insert into OKA_EMP_TICMSSPED1210 (BDCODEMP, BDCHAVE, BDORDEM, BDORDEM55) values (12, 1, 3, 7)");
  Exec("insert into OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO (BDCODEMP, BDCHAVE, BDORDEM, BDVALORPGTO) values (12, 1, 2, 50)");
  // For income paid the code typed is the company itself, so 12 brings both of these rows.
  Exec("insert into OKA_EMP_TLANDEMCRENDPAGOS (BDCODEMP, BDCHAVE) values (12, 1)");
  Exec("insert into OKA_EMP_TLANDEMCRENDPAGOS (BDCODEMP, BDCHAVE) values (12, 2)");
  Exec("insert into OKA_BASE_TTABCODAJU_R2060 (BDCODAJUR2060, BDDESCAJUR2060) values (3, 'Exportação')");
  Exec("insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV) values (4, '00000007')");
  Exec("insert into OKA_BASE_TPLANOCPRBREINF (BDCODPLACPRB, BDDESCRICAO) values (1, 'Plano')");
  // The row stores keys: adjustment code 3 and activity 4 must come back as "Exportação" and
  // "00000007" from the two tables filled above.
  Exec("insert into OKA_BASE_TCONFAJUCPRBREINF (BDCODPLACPRB, BDORDEM, BDTPAJUSTE, BDCODAJUSTE, BDATIVIDADE, BDDESCRICAO) "
       "values (1, 1, 1, 3, 4, 'Acréscimo')");
  Exec("insert into OKA_BASE_TCONFAJUCPRBREINF (BDCODPLACPRB, BDORDEM, BDTPAJUSTE, BDDESCRICAO) values (1, 2, 0, 'Redução')");
  Roda({
      {"1210 use found", tcLanICMSSPEDReg1210, nullptr, "3", "", "3", "7", 1},
      {"1210 use not found", tcLanICMSSPEDReg1210, nullptr, "4", "", "", "", 0},
      {"refund found", tcDistratoParc, nullptr, "2", "", "", "", 1},
      {"refund not found", tcDistratoParc, nullptr, "3", "", "", "", 0},
      {"income paid of the company", tcLancRendPagos, nullptr, "12", "", "", "", 2},
      {"income paid of another company", tcLancRendPagos, nullptr, "13", "", "", "", 0},
      {"CPRB adjustments, whatever the code", tcConfAjuCPRB, nullptr, "99", "", "", "", 2},
  });
  // The CPRB adjustments as texts.
  TDAOFactory* d = FEdit.DaoFactoryAtual();
  // Reads the query object left by the CPRB case, which therefore has to stay last in the table.
  // The field checks depend on the row this call moves to.
  ASSERT_TRUE(d->SearchKey("BDORDEM", {Variant(1)}));
  EXPECT_EQ(d->FindField("BDTPAJUSTE")->AsString(), "Ajuste de acréscimo");
  EXPECT_EQ(d->FindField("BDCODAJUSTE")->AsString(), "Exportação");
  EXPECT_EQ(d->FindField("BDATIVIDADE")->AsString(), "00000007");
  ASSERT_TRUE(d->SearchKey("BDORDEM", {Variant(2)}));
  EXPECT_EQ(d->FindField("BDTPAJUSTE")->AsString(), "Ajuste de redução");
}

TEST_F(Familias, GareSpKeysOfTheCompanysEntriesInThePeriod) {
  // Entry 345 meets every condition; 346 differs in the month and 347 in the company, so each
  // refusal has one cause.
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT) values (12, 345, '900', '2024-03-10')");
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT) values (12, 346, '901', '2024-05-10')");
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT) values (13, 347, '902', '2024-03-10')");
  auto periodo = [](const char* prData) {
    return [prData](Familias& f) {
      f.FEmpresa.SetText("12");
      // Left empty but still added, so that the date stays the third master control.
      f.FItem.SetText("");
      f.FData.SetText(prData);
      f.FEdit.AddMasterControl(&f.FEmpresa);
      f.FEdit.AddMasterControl(&f.FItem);
      f.FEdit.AddMasterControl(&f.FData);
    };
  };
  Roda({
      {"entry of the month", tcChaveGareSP, periodo("15/03/2024"), "345", "", "Entradas", ""},
      {"entry of another month", tcChaveGareSP, periodo("15/03/2024"), "346", "Código inválido!", "", ""},
      {"entry of another company", tcChaveGareSP, periodo("15/03/2024"), "347", "Código inválido!", "", ""},
      {"no period", tcChaveGareSP, periodo(""), "345", "Código inválido!", "", ""},
  });
}

TEST_F(Familias, SimplesNacionalConfigurationsOfAMunicipalActivity) {
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9001, 'Joinville', 24)");
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9002, 'Blumenau', 24)");
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (12, 'Serviços SC', 24, 9001)");
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (13, 'Serviços Blumenau', 24, 9002)");
  // The code typed is BDCODCONFATVMSN, 2. Activity 3, city 9001 and municipal activity 15 must all
  // match as well, and each refused case changes one of these values.
  Exec("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, BDCODCONFATVMSN, BDCODBASESN) "
       "values (1, 9001, 15, 3, 2, 1)");
  // Without a master edit: activity, city and municipal activity of the master controls.
  auto controles = [](int prAtividade, int prCidade, int prAtvm) {
    return [=](Familias& f) {
      for (int v : {prAtividade, prCidade, prAtvm}) {
        // A new edit for each value, owned by FEdit; the order of the loop fixes the position of
        // each one among the masters.
        auto* e = new TEdit_Codigo_Search_YK(&f.FEdit);
        e->SetText(std::to_string(v));
        f.FEdit.AddMasterControl(e);
      }
    };
  };
  // With the company as master edit (its row not loaded): the edit's activity, the company's city,
  // the municipal activity of the first control.
  auto empresa = [](const char* prEmpresa, int prAtvm) {
    return [=](Familias& f) {
      // Only the code is given, so the city has to come from TEMPRESAS: company 12 leads to 9001
      // and matches, company 13 to 9002 and does not.
      f.Empresa(prEmpresa);
      auto* s = new TSimplesNacional();
      s->SetAtividade(3);
      f.FEdit.SetSimplesNacional(s);
      f.FItem.SetText(std::to_string(prAtvm));
      f.FEdit.AddMasterControl(&f.FItem);
    };
  };
  const char* cMensagem = "Código da configuração da base do simples nacional inválida!";
  Roda({
      {"configuration of the activity, city and municipal activity", tcConfBaseSNATVM, controles(3, 9001, 15), "2", "", "", ""},
      {"another configuration", tcConfBaseSNATVM, controles(3, 9001, 15), "4", cMensagem, "", ""},
      {"another activity", tcConfBaseSNATVM, controles(4, 9001, 15), "2", cMensagem, "", ""},
      {"another city", tcConfBaseSNATVM, controles(3, 9002, 15), "2", cMensagem, "", ""},
      {"the company's city", tcConfBaseSNATVM, empresa("12", 15), "2", "", "", ""},
      {"another company's city", tcConfBaseSNATVM, empresa("13", 15), "2", cMensagem, "", ""},
      {"another municipal activity", tcConfBaseSNATVM, empresa("12", 16), "2", cMensagem, "", ""},
  });
}

TEST_F(Familias, TheIrlpFieldTakesTheConditionOfTheKeysChosen) {
  Exec("insert into OKA_BASE_TCONFIRLPFORM (BDCODCONFIRLP, BDCODQIRLP, BDNUMCAMPOIRLP, BDDESCFORMIRLP) values (5, 1, 10, 'Receita')");
  Exec("insert into OKA_BASE_TCONFIRLPFORM (BDCODCONFIRLP, BDCODQIRLP, BDNUMCAMPOIRLP, BDDESCFORMIRLP) values (5, 2, 11, 'Custo')");
  Exec("insert into OKA_BASE_TCONFIPIFORM (BDCODCONFIPI, BDCODQIPI, BDNUMCAMPOIPI, BDDESCFORMIPI) values (5, 1, 10, 'Saídas')");
  // Builds " and BDCODQIRLP in (2)". The leading "and" is there because the text continues an
  // existing where clause.
  TTextoSQL wChaves(" and BDCODQIRLP in (");
  wChaves << 2 << ")";
  FEdit.SetWhereSqlMultiSelecaoChaves(wChaves);
  auto configuracao = [](Familias& f) {
    f.FItem.SetText("5");
    f.FEdit.AddEditsMaster(&f.FItem).NomeCampoTabela = "BDCODCONFIRLP";
  };
  auto configuracaoIPI = [](Familias& f) {
    f.FItem.SetText("5");
    f.FEdit.AddEditsMaster(&f.FItem).NomeCampoTabela = "BDCODCONFIPI";
  };
  const char* cMensagem = "Campo não cadastrado! F4 para cadastrar.";
  // The condition admits quadro 2 alone, so field 11 is found and field 10 refused. The IPI lookup
  // must leave it out, as it names a column of the IRLP table.
  Roda({
      {"field of a quadro chosen", tcConfIRLPCampo, configuracao, "11", "", "Custo", ""},
      {"field of a quadro not chosen", tcConfIRLPCampo, configuracao, "10", cMensagem, "", ""},
      {"another declaration ignores the condition", tcConfIPICampo, configuracaoIPI, "10", "", "Saídas", ""},
  });
  // Without the condition every field of the configuration.
  FEdit.SetWhereSqlMultiSelecaoChaves(TTextoSQL());
  // Field 10, refused above, is found once the condition is empty.
  Roda({{"no keys chosen", tcConfIRLPCampo, configuracao, "10", "", "Receita", ""}});
}

TEST_F(Familias, APartialTotalizersContentIsAlsoTheHintInLinesOf100) {
  std::string wConteudo;
  // Ten words of 8 characters, twenty of 9 and 29 spaces make 289 characters, too long for two
  // lines of 100.
  for (int i = 0; i < 30; ++i) wConteudo += (i ? " palavra" : "palavra") + std::to_string(i);
  Exec("insert into OKA_BASE_TTABTOTPAR (BDORDEMTOT, BDCODIGOTOT, BDCONTEUDOTOT) values (1, '03T1700', '" + wConteudo + "')");
  Exec("insert into OKA_BASE_TTABTOTPAR (BDORDEMTOT, BDCODIGOTOT, BDCONTEUDOTOT) values (2, 'F1', 'Isento')");
  Roda({{"totalizer found", tcTTABTOTPAR, nullptr, "1", "", "03T1700", wConteudo.c_str()}});
  // Every line at most 100 characters, the words kept whole and in order.
  const std::string h = FAdicional.Hint();
  std::string wJunto;
  size_t p = 0;
  // When no line break is left, q becomes the length of the hint and p then passes it, which ends
  // the loop after the last line.
  while (p <= h.size()) {
    const size_t q = std::min(h.find('\n', p), h.size());
    EXPECT_LE(q - p, 100u);
    // Lines are rejoined with one space, so equality with the content proves that each break
    // replaced exactly one space and no word was cut or lost.
    wJunto += (wJunto.empty() ? "" : " ") + h.substr(p, q - p);
    p = q + 1;
  }
  // 289 characters need at least three lines, hence at least two breaks.
  EXPECT_GT(std::count(h.begin(), h.end(), '\n'), 1);
  EXPECT_EQ(wJunto, wConteudo);
  Roda({
      {"short totalizer", tcTTABTOTPAR, nullptr, "2", "", "F1", "Isento"},
      {"totalizer not registered", tcTTABTOTPAR, nullptr, "3", "Totalizador não cadastrado!", "", ""},
  });
  // The last search was a miss, so the hint of the totalizers found before must be gone.
  EXPECT_EQ(FAdicional.Hint(), "");
}

}  // namespace uEdit_Codigo_Search_YKFamiliasTest
}  // namespace escrita
