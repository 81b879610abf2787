// Transport complement writers driven as the NF-e import drives them: plates formatted, a row only
// for a carrier with a plate, the carrier and the company registered in the staged registry, the
// participant codes of an entry's complement, a second import that changes nothing, the carrier's
// registered city, and the documents of a bulk exit import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "import/framework/uImportacaoGRF.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

TEST(MascaraPlaca, OldAndMercosulPlatesOnly) {
  const std::pair<const char*, const char*> wCasos[] = {
      {"ABC1D23", "ABC-1D23"}, {"ABC1234", "ABC-1234"}, {"ABC-1234", "ABC-1234"}, {"AB12345", "   -    "},
      {"ABC123", "   -    "},  {"ABCD123", "   -    "},  {"", "   -    "},         {"#", "   -    "}};
  for (auto [p, e] : wCasos) EXPECT_EQ(TImportacaoGRFPadrao::getMascaraPlaca(p), e) << p;
}

class ImportacaoGRF : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TTERCEIROMGR* T = nullptr;
  TTERCEIRO_REFMGR* R = nullptr;
  TImportacaoCadTerceiros* FImp = nullptr;
  TEmpresasMGR* FEmpresas = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (4106902, 'Curitiba', 18)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDIEEMP) VALUES (1, 'Empresa', "
        "'11.222.333/0001-81', 3550308, '111')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 202001, "
        "'Fornecedor', '12.345.678/0001-90', 3550308)");
    // A carrier registered before, whose city changed after the current month.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES (60, 'Transportes', "
        "'22.333.444/0001-05', '555')");
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID, BDIETER) VALUES (60, 202001, "
        "'Transportes', '22.333.444/0001-05', 4106902, '555')");
    SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID, BDIETER) VALUES (60, 209912, "
        "'Transportes', '22.333.444/0001-05', 3550308, '555')");
    // The staged participant registry of the import, with its per-reference rows.
    T = CriaMgrTabela<TTERCEIROMGR>(FDono.get(), LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
    T->CommandText("select * from TTERCEIRO");
    R = TTERCEIRO_REFMGR::CreateMgr(T, true, true);
    T->AddAggregateDAO(R);
    R->SetMasterFields("BDCODTER");
    FImp = new TImportacaoCadTerceiros(FDono.get());
    FImp->FDAOTerceiro = T;
    FImp->FDAOTerceiro_Ref = R;
    FEmpresas = TEmpresasMGR::CreateMgr(FDono.get(), false);
    FEmpresas->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(" + std::to_string(GetRefMicro()) + ", 1, 0)");
  }

  template <class TW>
  void Prepara(TW& w, TDAOFactory* prGRF) {
    w.SetDAOGRFLancamento(prGRF);
    w.SetDAOImpTerceiro(FImp);
    w.SetDaoEmpresas(FEmpresas);
  }

  // A carrier of the file: document, name, state, plate.
  template <class TW>
  void Transporte(TW& w, int prChave, const std::string& prDoc, const std::string& prPlaca,
                  const std::string& prUF = "PR") {
    w.InicializaVariaveis();
    w.SetCODEMPLay(1);
    w.SetCHAVELay(prChave);
    w.SetMODFRETELay(1);
    w.SetMODTRANSLay(0);
    w.SetCPFCNPJArqLay(prDoc);
    w.SetNomeTerArqLay("Carreteiro");
    w.SetUFArqLay(prUF);
    w.SetIETerArqLay("");
    w.SetCidadeTerArqLay("");
    w.SetPLACA1Lay(prPlaca);
    w.SetUF1Lay("PR");
    w.SetCNPJEmpLay("11.222.333/0001-81");
    w.SetCPFCNPJENTSAILay("12.345.678/0001-90");
    w.SetCODTERENTSAILay(45);
  }
};

TEST_F(ImportacaoGRF, EntryComplementWithItsParticipantsWrittenOnce) {
  // The entries the complements belong to, written and staged as the importer does.
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* G = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), false, true);
  H->AddAggregateDAO(G);
  auto* wCab = new TImportacaoLancamentoEntrada(FDono.get());
  wCab->SetDAOLancamento(H);
  TImportacaoGRFEntrada w;
  Prepara(w, G);
  auto wNota = [&](int prNumero) {
    wCab->InicializaVariaveis();
    wCab->SetCodEmpLay(1);
    wCab->SetNumDocIniLay(Variant(prNumero));
    wCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    wCab->SetModeloLay("55");
    wCab->SetAltCodTerLay(0);
    wCab->SetCNPJTerLay("12345678000190");
    wCab->SetValorNotaLay(Currency(100));
    wCab->SetRegistro(false, false);
    return wCab->GetChaveLancamento();
  };
  const int k1 = wNota(1);
  Transporte(w, k1, "98765432000110", "abc1d23");
  w.SetRegistro();
  ASSERT_TRUE(G->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k1)}));
  EXPECT_EQ(G->FN("BDPLACA1").AsString(), "abc-1d23");
  EXPECT_EQ(G->FN("BDCODUF1").AsInteger(), 18);
  EXPECT_EQ(G->FN("BDSIGLAUF1").AsString(), "PR");
  EXPECT_EQ(G->FN("BDPLACA2").AsString(), "   -    ");
  EXPECT_EQ(G->FN("BDMODFRETE").AsInteger(), 1);
  EXPECT_EQ(G->FN("BDCNPJ").AsString(), "98.765.432/0001-10");
  // The carrier and the company were registered in the staged registry; the sender is participant 45.
  ASSERT_TRUE(T->SearchKey("BDCGCTER", {Variant("98.765.432/0001-10")}));
  const int wTransp = T->FN("BDCODTER").AsInteger();
  EXPECT_EQ(T->FN("BDIETER").AsString(), "ISENTO");
  ASSERT_TRUE(T->SearchKey("BDCGCTER", {Variant("11.222.333/0001-81")}));
  const int wEmpresa = T->FN("BDCODTER").AsInteger();
  EXPECT_EQ(T->FN("BDNOMETER").AsString(), "Empresa");
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO").AsInt64Def(), 2);  // nothing stored before the review
  ASSERT_TRUE(G->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k1)}));
  EXPECT_EQ(G->FN("BDCODTERTRANS").AsInteger(), wTransp);
  EXPECT_EQ(G->FN("BDALTCODTERTRANS").AsInteger(), 1);
  EXPECT_EQ(G->FN("BDCODTERENT").AsInteger(), wEmpresa);
  EXPECT_EQ(G->FN("BDCODTERSAI").AsInteger(), 45);
  EXPECT_EQ(G->FN("BDNOMETERSAI").AsString(), "Fornecedor");

  // The same entry imported again with another plate: the row stays as it was.
  Transporte(w, k1, "98765432000110", "XYZ9876");
  w.SetRegistro();
  EXPECT_EQ(G->RecordCount(), 1);
  EXPECT_EQ(G->FN("BDPLACA1").AsString(), "abc-1d23");
  // A carrier without a plate: no row; a foreign carrier with a name and a plate: a row.
  const int k2 = wNota(2);
  Transporte(w, k2, "98765432000110", "#");
  w.SetRegistro();
  EXPECT_FALSE(G->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k2)}));
  Transporte(w, k2, "#", "ABC1234", "EX");
  w.SetRegistro();
  ASSERT_TRUE(G->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k2)}));
  EXPECT_EQ(G->FN("BDPLACA1").AsString(), "ABC-1234");
  // A registered carrier without a city on the file: its city of the current month.
  const int k3 = wNota(3);
  Transporte(w, k3, "22333444000105", "ABC1234");
  w.SetIETerArqLay("555");
  w.SetRegistro();
  ASSERT_TRUE(G->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k3)}));
  EXPECT_EQ(G->FN("BDCIDTERTRANS").AsString(), "Curitiba");
  EXPECT_EQ(G->FN("BDCODTERTRANS").AsInteger(), 60);
  EXPECT_EQ(w.GetTerCadastro("BDSIGLAUF"), "PR");

  // Confirmed with their entries.
  std::vector<int> wChaves;
  for (H->First(); !H->Eof(); H->Next()) wChaves.push_back(H->FN("BDCHAVE").AsInteger());
  for (int k : wChaves) {
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
    TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoEntradaMGR::GetChaveLancamento(1, 0, 1));
  }
  H->CommitRetanning();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTGRF g join OKA_EMP_TMOVENT m on (m.BDCODEMP = g.BDCODEMP and "
                  "m.BDCHAVE = g.BDCHAVE)")
                .AsInt64Def(),
            3);
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(ImportacaoGRF, BulkExitComplementCarriesDocumentsAndExemptRegistrations) {
  auto* G = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false, true, true);
  G->SetSessaoImp(G->GetSessaoHugeFile());
  TImportacaoGRFSaida w;
  Prepara(w, G);
  Transporte(w, 7, "98765432000110", "ABC1234");
  w.SetIEEmpLay("111");
  w.SetIETerENTSAILay("");
  w.SetRegistro();
  G->CommitRetanning();
  const auto l = FBanco.Conexao().ConsultaSQL(
      "select BDCNPJTRANS, BDIETERTRANS, BDCNPJENT, BDIETERENT, BDCNPJ, BDIETER, BDPLACA1, BDCODTERTRANS, BDSESSAO from "
      "TMP_OKA_EMP_TMOVSAIGRF_TEMP");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0][0].AsString(), "98.765.432/0001-10");
  EXPECT_EQ(l[0][1].AsString(), "ISENTO");
  EXPECT_EQ(l[0][2].AsString(), "11.222.333/0001-81");
  EXPECT_EQ(l[0][3].AsString(), "111");
  EXPECT_EQ(l[0][4].AsString(), "12.345.678/0001-90");
  EXPECT_EQ(l[0][5].AsString(), "ISENTO");
  EXPECT_EQ(l[0][6].AsString(), "ABC-1234");
  EXPECT_TRUE(l[0][7].IsNull());  // linked to participants after the import, by the documents
  EXPECT_EQ(l[0][8].AsInt64Def(), G->GetSessaoImp());
}

}  // namespace
