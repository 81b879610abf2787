/*
 * Writes imported A170 item lines to their table, one call of SetRegistro for each record held in
 * the fields. A value of -1 or the text "#" means not given, so InicializaVariaveis has to run
 * before each record or values of the last one carry over. SetRegistro asks ExisteRegistro whether
 * to edit or append, fills the columns and posts. The situation code tables and the general
 * parameters are loaded when first needed and kept for later records, as is the running number of
 * BDORDVINCPRO.
 */
#include "import/uImportacaoA170.h"

#include <algorithm>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoA170_ {
// The test is "above -1", not "zero or more": 0 and -0.50 count as given and are written, while -1
// itself does not.
bool DadoA170(Currency v) { return v.Raw() > -Currency::cScale; }
// An empty text counts as given and overwrites the column; only "#", with or without blanks around
// it, leaves it alone.
bool TextoA170(const std::string& v) { return Trim(v) != "#"; }
}  // namespace uImportacaoA170_


TImportacaoA170::TImportacaoA170(TComponent* prOwner) : FOwner(prOwner) {}

// The destination and mapping managers are handed in from outside, so the pointers are only
// cleared here and nothing is deleted through them.
TImportacaoA170::~TImportacaoA170() {
  FDaoA170 = nullptr;
  FDAOServicoProduto = nullptr;
  FMgrProdutoUmAUm = nullptr;
  FDAOLancPadrao = nullptr;
}

// Resets the record, not the session: the managers, the loaded tables and the FOrdVincPro counter
// keep their state.
void TImportacaoA170::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemLay = FNUM_ITEMLay = FCodProdLay = FCodProdVincLay = FAltCodProdLay = -1;
  FCodNatRecLay = FNat_BC_CredLay = FCodCSTPISLay = FCodCSTCOFLay = FInd_Orig_CredLay = -1;
  FCodProdArqLay = FDescProdLay = FOrdenAtvPrevLay = FDescr_ComplLay = FCodigoEAN = "#";
  FVl_ItemLay = FVl_DescLay = FVl_BC_PISLay = FAliq_PISLay = FVl_PISLay = Currency(-1);
  FVl_BC_CofinsLay = FAliq_CofinsLay = FVl_CofinsLay = Currency(-1);
  // The origin has no "not given" mark; it is written for each record, as topSaida unless changed
  // after this reset.
  FOrigemProd = topSaida;
}

// A null manager detaches the destination. Otherwise its two situation code tables are prepared at
// once.
void TImportacaoA170::SetDaoA170(TOKA_EMP_TA170MGR* prDAO) {
  FDaoA170 = prDAO;
  if (!prDAO) return;
  prDAO->SetDaoTABCSTPISExistentes();
  prDAO->SetDaoTABCSTCOFExistentes();
}

// The mapping manager is passed on only if a destination is already set, so SetDaoA170 must be
// called first.
void TImportacaoA170::SetMgrProdutoUmAUm(TSQLMGR* prDAO) {
  FMgrProdutoUmAUm = prDAO;
  if (FDaoA170) FDaoA170->SetMgrProdutoUmAUm(prDAO);
}

// Tries the current row before searching, which spares a search when the same product is repeated.
// SetRegistro then edits the current row, so a true result must leave the manager standing on the
// row found.
bool TImportacaoA170::ExisteRegistro() {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  if (!M) return false;
  if (!M->IsEmpty() && TDAOFactory::CampoInteiro(M, "BDCODEMP") == FCodEmpLay &&
      TDAOFactory::CampoInteiro(M, "BDCHAVE") == FChaveLay && TDAOFactory::CampoInteiro(M, "BDORDEM") == FOrdemLay &&
      TDAOFactory::CampoInteiro(M, "BDCODPROD") == FCodProdLay)
    return true;
  return M->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODPROD",
                      {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FCodProdLay)});
}

void TImportacaoA170::SetRegistro() {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  if (!M) throw Exception("Importação do registro A170 sem a tabela de destino.");
  // 1, 2: the row of the product given without an item number; else the next number the line has free.
  const bool wEdita = FNUM_ITEMLay < 0 && ExisteRegistro();
  // An item number given by the file rules out editing, so such a record is always appended.
  FNumItem = 1;
  if (wEdita) {
    // The row found keeps its item number, and the writer gives that number back.
    FNumItem = TDAOFactory::CampoInteiro(M, "BDNUM_ITEM");
    M->Edit();
  } else {
    // Tries 1, 2, 3 and so on within the company, key and order, and stops at the first number not
    // found: with 1 and 2 taken it gives 3, with 1 and 3 taken it gives 2.
    while (M->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDNUM_ITEM",
                        {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FNumItem)}))
      ++FNumItem;
    M->Append();
  }
  M->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  M->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  M->FieldByName("BDORDEM").SetAsInteger(FOrdemLay);
  // A number from the file wins; without one, a new row takes the free number and an edited row is
  // left with its own.
  if (FNUM_ITEMLay >= 0)
    M->FieldByName("BDNUM_ITEM").SetAsInteger(FNUM_ITEMLay);
  else if (!wEdita)
    M->FieldByName("BDNUM_ITEM").SetAsInteger(FNumItem);
  // Columns that the table does not have are skipped silently.
  auto wPoe = [&](const char* c, const Variant& v) {
    if (TField* f = M->FindField(c)) f->SetAsVariant(v);
  };
  // 3: the product.
  if (FCodProdLay >= 0) wPoe("BDCODPROD", Variant(FCodProdLay));
  if (uImportacaoA170_::TextoA170(FCodProdArqLay)) {
    wPoe("BDCODPRODARQ", Variant(FCodProdArqLay));
    wPoe("BDCODSAIDA", Variant(FCodProdArqLay));
  }
  if (FCodProdVincLay < 0) {
    wPoe("BDCODPROD", Variant(0));
  } else {
    wPoe("BDCODPRODVINC", Variant(FCodProdVincLay));
    wPoe("BDCODPROD", Variant(FCodProdVincLay));
  }
  if (uImportacaoA170_::TextoA170(FDescProdLay)) wPoe("BDDESCPROD", Variant(FDescProdLay));
  // Written even when not given, as 0, so editing a row clears an older alternative code.
  wPoe("BDALTCODPROD", Variant(FAltCodProdLay >= 0 ? FAltCodProdLay : 0));
  // 5: amounts given.
  auto wValor = [&](const char* c, Currency v) {
    if (uImportacaoA170_::DadoA170(v)) wPoe(c, Variant(v));
  };
  wValor("BDVL_PIS", FVl_PISLay);
  wValor("BDVL_ITEM", FVl_ItemLay);
  wValor("BDVL_COFINS", FVl_CofinsLay);
  wValor("BDVL_BC_PIS", FVl_BC_PISLay);
  wValor("BDVL_BC_COFINS", FVl_BC_CofinsLay);
  wValor("BDVL_DESC", FVl_DescLay);
  if (FCodNatRecLay >= 0) wPoe("BDCODNATREC", Variant(FCodNatRecLay));
  wValor("BDALIQ_PIS", FAliq_PISLay);
  wValor("BDALIQ_COFINS", FAliq_CofinsLay);
  if (FNat_BC_CredLay >= 0) wPoe("BDNAT_BC_CRED", Variant(FNat_BC_CredLay));
  // 6: situation codes known to their tables.
  if (FCodCSTCOFLay >= 0) {
    // Loaded at the first record that carries a code, over the connection of the destination, and
    // reused afterwards.
    if (!FCSTCOF) {
      FCSTCOF.reset(TOKA_BASE_TTABCSTCOFMGR::CreateMgr(nullptr, false));
      FCSTCOF->SetConexao(&M->Conexao());
      FCSTCOF->CarregaCodigos(0);
    }
    const std::string w = FCSTCOF->GetCST(FCodCSTCOFLay);
    // An empty text means the code is not in the table; then neither the code nor its text is
    // written, so the two columns stay in step.
    if (!w.empty()) {
      wPoe("BDCODCSTCOF", Variant(FCodCSTCOFLay));
      wPoe("BDCSTCOF", Variant(w));
    }
  }
  if (FCodCSTPISLay >= 0) {
    if (!FCSTPIS) {
      FCSTPIS.reset(TOKA_BASE_TTABCSTPISMGR::CreateMgr(nullptr, false));
      FCSTPIS->SetConexao(&M->Conexao());
      FCSTPIS->CarregaCodigos(0);
    }
    const std::string w = FCSTPIS->GetCST(FCodCSTPISLay);
    if (!w.empty()) {
      wPoe("BDCODCSTPIS", Variant(FCodCSTPISLay));
      wPoe("BDCSTPIS", Variant(w));
    }
  }
  // 7
  if (FInd_Orig_CredLay >= 0) wPoe("BDIND_ORIG_CRED", Variant(FInd_Orig_CredLay));
  if (uImportacaoA170_::TextoA170(FDescr_ComplLay)) wPoe("BDDESCR_COMPL", Variant(FDescr_ComplLay));
  if (uImportacaoA170_::TextoA170(FCodigoEAN)) wPoe("BDCODIGOEAN", Variant(FCodigoEAN));
  // 9: a cancelled note keeps no values when the installation zeroes cancelled notes.
  TDAOFactory* H = FDAOLancPadrao;
  // Without a current header row the situation of the note is unknown and the values stay as
  // written.
  if (H && !H->IsEmpty()) {
    const auto& wCanceladas = TVerificaoNotasCanceladas::GetCodCanceladas();
    const int wSit = TDAOFactory::CampoInteiro(H, "BDCODSITNF");
    if (std::find(wCanceladas.begin(), wCanceladas.end(), wSit) != wCanceladas.end()) {
      if (!FParGer) {
        FParGer.reset(TTPARGERMGR::CreateMgr(nullptr));
        FParGer->SetConexao(&M->Conexao());
      }
      // Has to come after the amounts above and before Post, or they would overwrite the zeros.
      // Columns whose amounts were not given become 0 too.
      if (FParGer->GetZERANFCANCELADA())
        for (const char* c : {"BDVL_ITEM", "BDVL_DESC", "BDVL_BC_PIS", "BDVL_PIS", "BDVL_BC_COFINS", "BDVL_COFINS",
                              "BDALIQ_PIS", "BDALIQ_COFINS"})
          wPoe(c, Variant(Currency()));
    }
  }
  // 11
  wPoe("BDORIGEMPROD", Variant(static_cast<int>(FOrigemProd)));
  // Goes up by one for each record, edited rows included, so an edited row receives a new number.
  wPoe("BDORDVINCPRO", Variant(++FOrdVincPro));
  M->Post();
}

}  // namespace escrita
