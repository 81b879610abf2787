/*
 * Finds the booklet of fiscal documents that covers a document number and checks the document
 * against its validity date and its minimum-count limit. The service and exit managers each build
 * a coverage condition for their own table and pass it to shared checks, which open the matching
 * rows through AbreCobertura. Each such call replaces the manager's open result set, so values
 * from an earlier search must be read before the next check. Finding no booklet counts as passing
 * the checks, so a caller that requires one has to test GetTalonario.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVTALON.h"

#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVTALON_local {

// The final number of a service document: digits only, at most 15 of them.
int64_t NumeroDocumentoServico(const std::string& prNumero) {
  const std::string w = Trim(prNumero);
  // The limit of 15 matches the numeric(15,0) used in the coverage condition and keeps std::stoll
  // far from overflow. Signs and inner spaces are refused too: "-12" and "1 2" raise the
  // exception, while " 12 " gives 12.
  if (w.empty() || w.size() > 15 || w.find_first_not_of("0123456789") != std::string::npos)
    throw Exception("Número final do documento inválido para o talonário: '" + prNumero + "'.");
  return std::stoll(w);
}

}  // namespace uOKA_EMP_TMOVTALON_local

using namespace uOKA_EMP_TMOVTALON_local;

std::string TOKA_EMP_TMOVTALONPADRAOMGR::GetMensagemDataAutorizacao() {
  return "Data de emissão menor que a data de autorização do talonário! ";
}
std::string TOKA_EMP_TMOVTALONPADRAOMGR::GetMensagemDataValidade() {
  return "Data de emissão maior que a data de validade do talonário! ";
}
std::string TOKA_EMP_TMOVTALONPADRAOMGR::GetMensagemMinNFs() {
  return "O número do documento final ultrapassou o limite mínimo de NFs do talonário! ";
}

// Takes the table from GetTableName, which lets both managers share it. Only the columns in
// prColunas are fetched, so each caller must list those it reads afterwards.
void TOKA_EMP_TMOVTALONPADRAOMGR::AbreCobertura(TTextoSQL::TTrecho prColunas, const TTextoSQL& prCobertura) {
  TTextoSQL w("select ");
  w << prColunas << " from ";
  w.Identificador(GetTableName());
  w << " where " << prCobertura;
  CommandText(w.Texto(), eaOpen);
}

bool TOKA_EMP_TMOVTALONPADRAOMGR::ValidaDataValidade(const TTextoSQL& prCobertura, TDateTime prDtVal) {
  AbreCobertura("BDDTVAL", prCobertura);
  // No covering booklet means nothing to check, so the result is true and no message appears.
  if (IsEmpty()) return true;
  First();
  // The last valid day still passes: with validity on the 10th, a document of the 10th is accepted
  // and one of the 11th is refused.
  if (GetDTVAL() >= prDtVal) return true;
  // The dialog only informs; stopping the entry is up to the caller, through the false result.
  DlgInfOk(GetMensagemDataValidade());
  return false;
}

bool TOKA_EMP_TMOVTALONPADRAOMGR::ValidaMINNFS(const TTextoSQL& prCobertura, int64_t prNumDocFim) {
  AbreCobertura("BDMINNFS", prCobertura);
  if (IsEmpty()) return true;
  First();
  const int wMinimo = GetMINNFS();
  // A minimum below 1 means no limit. Otherwise reaching it is already refused: for a booklet from
  // 1 to 500 with minimum 450, number 449 passes and 450 does not, while 501 is not covered and
  // passes at the test above.
  if (wMinimo < 1 || prNumDocFim < wMinimo) return true;
  DlgInfOk(GetMensagemMinNFs());
  return false;
}

// ---- services ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVTALONSERMGR* TOKA_EMP_TMOVTALONSERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVTALONSERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVTALONSER", prCad, false, false, "", "tbOKA_EMP_TMOVTALONSER"));
}

void TOKA_EMP_TMOVTALONSERMGR::GetConsulta(const TTextoSQL& prWhere) {
  // The outer joins keep booklets in the list even when their printer or city has no registry row.
  TTextoSQL w(
      "select talonser.BDCODEMP, talonser.BDCHAVE, talonser.BDNUMDOCINI, talonser.BDNUMDOCFIM, talonser.BDESPECIE, "
      "talonser.BDSERIE, talonser.BDNUMDOCGRA, talonser.BDCODGRA, gra.BDNOMEGRA, talonser.BDCODCID, cid.bdNOMCID, "
      "talonser.BDAUTORIZ, talonser.BDDTAUTORIZ, talonser.BDDTVAL, talonser.BDMINNFS "
      "from OKA_EMP_TMOVTALONSER talonser "
      "left outer join OKA_BASE_TGRAFICA gra on (gra.BDCODGRA = talonser.BDCODGRA) "
      "left outer join TCIDADE cid on (cid.BDCODCID = talonser.BDCODCID)");
  // The caller's condition must qualify its columns with the aliases used above, because BDCODGRA
  // and BDCODCID exist in more than one joined table and would be ambiguous.
  if (!prWhere.Vazio()) w << " where " << prWhere;
  CommandText(w.Texto(), eaOpen);
}

// The columns carry no alias, so this condition fits the single-table query of AbreCobertura and
// not the joined one of GetConsulta.
TTextoSQL TOKA_EMP_TMOVTALONSERMGR::Cobertura(int prEmpresa, int64_t prNumDocFim, const std::string& prEspecie,
                                              const std::string& prSerie) {
  TTextoSQL w("BDCODEMP = ");
  w << prEmpresa << " and BDESPECIE = ";
  w.Literal(prEspecie);
  w << " and BDSERIE = ";
  w.Literal(prSerie);
  // The casts force a numeric comparison; compared as text, "99" would come after "100". Both ends
  // are inclusive, so a booklet from 1 to 50 covers 1 and 50.
  w << " and cast(BDNUMDOCINI as numeric(15,0)) <= cast(" << prNumDocFim
    << " as numeric(15,0)) and cast(BDNUMDOCFIM as numeric(15,0)) >= cast(" << prNumDocFim << " as numeric(15,0))";
  return w;
}

bool TOKA_EMP_TMOVTALONSERMGR::GetTalonario(int prEmpresa, const std::string& prNumDocFim,
                                            const std::string& prEspecie, const std::string& prSerie) {
  // An invalid number raises the exception before any query is opened.
  AbreCobertura("BDCODEMP, BDCHAVE, BDDTAUTORIZ, BDDTVAL, BDMINNFS",
                Cobertura(prEmpresa, NumeroDocumentoServico(prNumDocFim), prEspecie, prSerie));
  if (IsEmpty()) return false;
  // Leaves the manager on the last matching row, whose key, dates and minimum the caller can then
  // read. The query has no order by, so with overlapping booklets the database decides which row
  // that is.
  Last();
  return true;
}

bool TOKA_EMP_TMOVTALONSERMGR::GetValidaDataValidade(int prEmpresa, const std::string& prNumDocFim,
                                                     const std::string& prEspecie, const std::string& prSerie,
                                                     TDateTime prDtVal) {
  return ValidaDataValidade(Cobertura(prEmpresa, NumeroDocumentoServico(prNumDocFim), prEspecie, prSerie), prDtVal);
}

bool TOKA_EMP_TMOVTALONSERMGR::GetValidaMINNFS(int prEmpresa, const std::string& prNumDocFim,
                                               const std::string& prEspecie, const std::string& prSerie) {
  // Converted once and used twice: to find the booklet and to compare with its minimum.
  const int64_t wNumero = NumeroDocumentoServico(prNumDocFim);
  return ValidaMINNFS(Cobertura(prEmpresa, wNumero, prEspecie, prSerie), wNumero);
}

// ---- exits ------------------------------------------------------------------------------------------

TOKA_EMP_TMOVTALONSAIMGR* TOKA_EMP_TMOVTALONSAIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVTALONSAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVTALONSAI", prCad, false, false, "", "tbOKA_EMP_TMOVTALONSAI"));
}

void TOKA_EMP_TMOVTALONSAIMGR::GetConsulta(const TTextoSQL& prWhere) {
  // The display text joins code and description. Concatenating a null gives null in standard SQL,
  // so coalesce keeps the code visible when no description is found: code 3 shows as "3 - ". The
  // 11 characters hold any 32-bit integer with its sign.
  TTextoSQL w(
      "select talonsai.BDCODEMP, talonsai.BDCHAVE, talonsai.BDNUMDOCINI, talonsai.BDNUMDOCFIM, talonsai.BDESPECIE, "
      "talonsai.BDSERIE, talonsai.BDNUMDOCGRA, talonsai.BDCODGRA, gra.BDNOMEGRA, talonsai.BDCODCID, cid.bdNOMCID, "
      "talonsai.BDAUTORIZ, talonsai.BDDTAUTORIZ, talonsai.BDDTVAL, talonsai.BDMINNFS, talonsai.BDMODELO, "
      "modelo.BDMODELOSTR as bdMODELOSTR, talonsai.BDCODTIPODISP, "
      "cast(talonsai.BDCODTIPODISP as varchar(11)) || ' - ' || coalesce(disp.BDDESCRICAO, '') as bdTIPODISP "
      "from OKA_EMP_TMOVTALONSAI talonsai "
      "left outer join OKA_BASE_TGRAFICA gra on (gra.BDCODGRA = talonsai.BDCODGRA) "
      "left outer join TCIDADE cid on (cid.BDCODCID = talonsai.BDCODCID) "
      "left outer join OKA_BASE_TTABMODELOLAN modelo on (modelo.BDMODELO = talonsai.BDMODELO) "
      "left outer join OKA_BASE_TTABTIPODISP disp on (disp.BDCODTIPODISP = talonsai.BDCODTIPODISP)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  CommandText(w.Texto(), eaOpen);
}

// Adds the model to the key, so the same species and series under another model is a different
// booklet. The number is already an int here, and the range is compared without casts.
TTextoSQL TOKA_EMP_TMOVTALONSAIMGR::Cobertura(int prEmpresa, int prModelo, int prNumDocFim,
                                              const std::string& prEspecie, const std::string& prSerie) {
  TTextoSQL w("BDCODEMP = ");
  w << prEmpresa << " and BDMODELO = " << prModelo << " and BDESPECIE = ";
  w.Literal(prEspecie);
  w << " and BDSERIE = ";
  w.Literal(prSerie);
  w << " and BDNUMDOCINI <= " << prNumDocFim << " and BDNUMDOCFIM >= " << prNumDocFim;
  return w;
}

bool TOKA_EMP_TMOVTALONSAIMGR::GetTalonario(int prEmpresa, int prModelo, int prNumDocFim,
                                            const std::string& prEspecie, const std::string& prSerie) {
  AbreCobertura("BDCODEMP, BDCHAVE, BDDTAUTORIZ, BDDTVAL, BDMINNFS",
                Cobertura(prEmpresa, prModelo, prNumDocFim, prEspecie, prSerie));
  if (IsEmpty()) return false;
  // As for services, the row stays current for the caller to read after a true result.
  Last();
  return true;
}

bool TOKA_EMP_TMOVTALONSAIMGR::GetValidaDataValidade(int prEmpresa, int prModelo, int prNumDocFim,
                                                     const std::string& prEspecie, const std::string& prSerie,
                                                     TDateTime prDtVal) {
  return ValidaDataValidade(Cobertura(prEmpresa, prModelo, prNumDocFim, prEspecie, prSerie), prDtVal);
}

bool TOKA_EMP_TMOVTALONSAIMGR::GetValidaMINNFS(int prEmpresa, int prModelo, int prNumDocFim,
                                               const std::string& prEspecie, const std::string& prSerie) {
  // The number is passed twice, once inside the condition and once for the limit; both must be the
  // same document.
  return ValidaMINNFS(Cobertura(prEmpresa, prModelo, prNumDocFim, prEspecie, prSerie), prNumDocFim);
}

}  // namespace escrita
