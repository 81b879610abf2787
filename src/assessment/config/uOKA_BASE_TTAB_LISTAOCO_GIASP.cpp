/*
 * Selects occurrence codes for two state declarations from their code tables. For GIA-SP,
 * GetFiltroConsulta turns an occurrence type into a where clause that both the list and the
 * single-row lookup extend. For GIA-RJ, GetParKindOcorrencia turns a type into a two-digit pair,
 * which the list matches in SQL and the validity check matches in memory, so both must read the
 * same characters of the code.
 */
#include "assessment/config/uOKA_BASE_TTAB_LISTAOCO_GIASP.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// ---- GIA-SP occurrence list

TOKA_BASE_TTAB_LISTAOCO_GIASPMGR* TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB_LISTAOCO_GIASPMGR>(prOwner, LigacaoTabela("OKA_BASE_TTAB_LISTAOCO_GIASP", prCad));
}

bool TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::Inicializa() {
  TOKA_BASE_TTAB_LISTAOCO_GIASP::Inicializa();
  return true;
}

std::string TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetFiltroConsulta(int prCodigo, int prReferencia) {
  std::string w;
  switch (prCodigo) {
    case 1:
      // Codes 210 and 211 are left out here; GetSQLCodigosEnt and the lookup without prComMestres
      // select them instead.
      w = " where (BDCODIGO between 200 and 299) and (BDCODIGO <> 210) and (BDCODIGO <> 211)";
      break;
    case 2:
      w = " where (BDCODIGO between 300 and 399)";
      break;
    case 3:
      w = " where (BDCODIGO between 700 and 799) ";
      break;
    case 4:
      w = " where (BDCODIGO between 800 and 899)";
      break;
    case 5:
      w = " where (BDCODIGO = 1499)";
      break;
    default:
      // Returning here also skips the reference rule below, so an unknown type is not filtered at
      // all.
      return "";
  }
  // From 201005 on, operation 1 loses the listed codes while operation 2 keeps them: code 203 with
  // operation 1 shows for 201004 but not for 201005. The leading AND relies on the where set by
  // the switch.
  if (prReferencia > 201004)
    w += " AND (((BDCODIGO NOT IN(201, 203, 204, 702, 703, 704, 705, 706, 707)) AND (BDOPERACAO = 1)) OR (BDOPERACAO = "
         "2))";
  return w;
}

void TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetConsulta(int prTipo, int prReferencia) {
  // The filter is one of the fixed texts of GetFiltroConsulta, chosen by a number.
  CommandText("select * from OKA_BASE_TTAB_LISTAOCO_GIASP" + GetFiltroConsulta(prTipo, prReferencia) +
              " order by BDCODIGO");
}

void TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::getSQLCodigoOperacaoDescricao(int prCodigo, bool prComMestres, int prTipo,
                                                                     int prReferencia) {
  // Without prComMestres the type and the reference play no part, and only 210 and 211 of
  // operation 1 can be found.
  std::string w = prComMestres ? GetFiltroConsulta(prTipo, prReferencia) + " and BDCODLISOCOGIASP = "
                               : "  where (BDCODIGO between 210 and 211) and (BDOPERACAO = 1) and BDCODLISOCOGIASP = ";
  // An occurrence type without filter keeps only the row asked for.
  if (prComMestres && GetFiltroConsulta(prTipo, prReferencia).empty()) w = " where BDCODLISOCOGIASP = ";
  // The row must pass the filter as well as match the key: type 5 and key 9 up to 201004 ask for
  // BDCODIGO = 1499 and BDCODLISOCOGIASP = 9, and bring nothing if row 9 has another code.
  CommandText("select BDCODIGO, BDOPERACAO, BDDESCRICAO from OKA_BASE_TTAB_LISTAOCO_GIASP" + w +
              std::to_string(prCodigo));
}

// A fragment that opens with AND, to be appended after an existing where.
std::string TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetSQLCodigosEnt() {
  return " AND (BDCODIGO between 210 and 211) and (BDOPERACAO = 1)";
}

std::string TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::GetSQLCodigosSai() {
  return " AND (BDCODIGO between 701 and 702) and (BDOPERACAO = 2)";
}

// ---- GIA-RJ occurrence codes

TOKA_BASE_TCODOCORJMGR* TOKA_BASE_TCODOCORJMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCODOCORJMGR>(prOwner, LigacaoTabela("OKA_BASE_TCODOCORJ", prCad));
}

TOKA_BASE_TCODOCORJMGR* TOKA_BASE_TCODOCORJMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TCODOCORJ", prCad);
  // The posting mode is set on the binding before the manager is created from it; the rest matches
  // CreateMgr.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCODOCORJMGR>(prOwner, w);
}

bool TOKA_BASE_TCODOCORJMGR::Inicializa() {
  TOKA_BASE_TCODOCORJ::Inicializa();
  return true;
}

std::string TOKA_BASE_TCODOCORJMGR::GetParKindOcorrencia(int prTipoOcorrencia) {
  static const char* const cPares[] = {"07", "02", "03", "08", "14", "30", "35"};
  // The bounds follow the seven entries of the table, and types count from 1: type 1 gives 07 and
  // type 5 gives 14.
  if (prTipoOcorrencia < 1 || prTipoOcorrencia > 7) return "";
  return cPares[prTipoOcorrencia - 1];
}

void TOKA_BASE_TCODOCORJMGR::GetConsulta(int prTipoOcorrencia) {
  TTextoSQL w("select * from OKA_BASE_TCODOCORJ");
  const std::string wPar = GetParKindOcorrencia(prTipoOcorrencia);
  // A type without a pair lists the whole table.
  if (!wPar.empty()) {
    w << " where SubString(BDCODEXPOCO from 2 for 2) = ";
    w.Literal(wPar);
  }
  CommandText(w.Texto());
}

bool TOKA_BASE_TCODOCORJMGR::IsCodigoOcorrenciaValido(TDAOFactory* prDaoFactory, int prCodTipoOco) {
  const std::string wPar = GetParKindOcorrencia(prCodTipoOco);
  // Unlike GetConsulta, which then lists everything, a type without a pair makes every code
  // invalid.
  if (!prDaoFactory || wPar.empty()) return false;
  TField* f = prDaoFactory->FindField("BDCODEXPOCO");
  if (!f || f->IsNull()) return false;
  const std::string c = f->AsString();
  // SQL counts characters from 1 and substr from 0, so both read the second and third: N07 fits
  // type 1. The length test keeps a short code from reaching substr.
  return c.size() >= 3 && c.substr(1, 2) == wPar;
}

}  // namespace escrita
