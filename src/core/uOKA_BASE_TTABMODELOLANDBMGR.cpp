/*
 * Translates fiscal document models between text and integer code, and feeds the model combo box.
 * Both translations read one fixed table, not the database. The combo gets its rows through an
 * event handler, which uses the shared lookup query.
 */
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TOKA_BASE_TTABMODELOLANMGR::Inicializa() {
  TOKA_BASE_TTABMODELOLAN::Inicializa();
  return true;
}

TOKA_BASE_TTABMODELOLANMGR* TOKA_BASE_TTABMODELOLANMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                               bool prCreatePreenchido) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTABMODELOLANMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABMODELOLAN", prCad));
  if (prCreatePreenchido) w->CommandText(" select * from OKA_BASE_TTABMODELOLAN");
  return w;
}

namespace {
// Texts must be upper case and trimmed, since the input is normalised before it is compared.
struct TModeloLetraYK { const char* Texto; int Codigo; };
constexpr TModeloLetraYK cModelosLetraYK[] = {{"1B", 100}, {"2D", 200}, {"2E", 201}, {"8B", 800}, {"3A", 801}, {"3B", 802}};
}  // namespace

int TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(const std::string& prModeloStr) {
  std::string w = Trim(UpperCase(prModeloStr));
  for (const auto& m : cModelosLetraYK)
    if (w == m.Texto) return m.Codigo;
  // " 2d " has already matched as 200. "04" gives 4, which GetDescricaoModelo turns into "4", so
  // leading zeros do not survive the round trip.
  return StrToIntDef(w, 0);
}

std::string TOKA_BASE_TTABMODELOLANMGR::GetDescricaoModelo(int prModelo) {
  for (const auto& m : cModelosLetraYK)
    if (prModelo == m.Codigo) return m.Texto;
  return IntToStr(prModelo);
}

std::string TOKA_BASE_TTABMODELOLANMGR::GetSqlLoockupModelo(const TTextoSQL& prWhere) {
  std::string w =
      "select BDMODELO, BDMODELOSTR, BDMOVIMENTO, case when ((select bdresult from sonumeros(tmodlan.BDMODELOSTR)) = 0) then ";
  // Padding makes text order follow numeric order: "6" and "55" become "006" and "055", whereas
  // unpadded "55" would sort first.
  w += "(select bdretorno from preenche_esquerda(tmodlan.bdmodelostr, 3," + QuotedStr("0") + ")) ";
  w += std::string("else tmodlan.BDMODELOSTR end as bdordem from ") + "OKA_BASE_TTABMODELOLAN" + " tmodlan ";
  // The condition must bring its own "where", as it is placed directly before the "order by".
  if (!prWhere.Vazio()) w += prWhere.Texto();
  w += " order by bdordem";
  return w;
}

void TOKA_BASE_TTABMODELOLANMGR::OnModeloSelectComboLookup(TComponent* /*prSender*/, TDAOFactory* prDAOFactory) {
  prDAOFactory->CommandText(GetSqlLoockupModelo(TTextoSQL(" where BDMOVIMENTO <> 4 ")));
}

void TOKA_BASE_TTABMODELOLANMGR::SetEditLoockupModelo(TComboBox_Loockup_Padrao_KVT* prEdit, const std::string& prName) {
  prEdit->SetTableName("OKA_BASE_TTABMODELOLAN");
  TDescricaoLoockup& d = prEdit->AddDescricao();
  d.FieldName = "BDMODELOSTR";
  d.FieldType = ftString;
  prEdit->SetName(prName.empty() ? std::string("cbModelo") : prName);
  prEdit->SetSomenteItensLista(true);
  prEdit->SetAceitaVazio(false);
  // Only the handler is attached here; the query is set when the combo raises the event.
  prEdit->OnSelectComboLookup = &TOKA_BASE_TTABMODELOLANMGR::OnModeloSelectComboLookup;
}

}  // namespace escrita
