/*
 * Builds the SQL that replaces a row's stored cost-centre lines, and reloads those lines from a
 * session table while an import is reviewed. Saving queues its statements on the accounting
 * manager, while the review queries the connection at once. Both work on the same held lines and
 * on the company, key and order that identify their row. The remaining methods build the
 * inconsistency queries of a session or hand the plan's application to a shared routine.
 */
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"

#include "entries/costcentres/uAplicaPlanoCCAuto.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// The delete is queued even when no line is held, so saving an empty list clears the row's stored
// lines. It has to precede the inserts, or it would remove them as well.
void TOKA_EMP_TMOVCCTIPO_YKMGR::GravaLinhas(TContabilizacaoMGR& prContab) const {
  TTextoSQL d("delete from ");
  d.Identificador(GetTableName());
  d << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave;
  if (TemColunaOrdem()) {
    d << " and ";
    d.Identificador(GetCampoOrdem());
    d << " = " << FBDOrdem;
  }
  prContab.AddInsert_Adicional(d.Texto());
  for (const auto& l : FLinhas) {
    // The delete did not cover lines of another row, so they are left out. With key 10 and order 2
    // held, a line of key 10 and order 3 passes only for a kind without an order column.
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave || (TemColunaOrdem() && l.BDORDEM != FBDOrdem)) continue;
    TTextoSQL w("insert into ");
    w.Identificador(GetTableName());
    w << " (BDCODEMP, BDCHAVE, ";
    if (TemColunaOrdem()) {
      w.Identificador(GetCampoOrdem());
      w << ", ";
    }
    w << "BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED";
    // The optional columns here and their values below must follow the same conditions and order,
    // or values land in the wrong columns.
    if (TemValorImportado()) w << ", BDVLRIMP";
    w << ") values (" << l.BDCODEMP << ", " << l.BDCHAVE << ", ";
    if (TemColunaOrdem()) w << l.BDORDEM << ", ";
    w << l.BDORDEMCC << ", " << l.BDCODCENTRO << ", " << l.BDCODTPCC << ", " << l.BDVALOR << ", " << l.BDPERCENTUAL
      << ", ";
    // A negative code means the side has no stored form, and the column becomes null.
    const int wLado = LadoCCParaBanco(l.BDDEBCRED);
    if (wLado < 0)
      w << "null";
    else
      w << wLado;
    if (TemValorImportado()) w << ", " << l.BDVLRIMP;
    w << ")";
    prContab.AddInsert_Adicional(w.Texto());
  }
}

namespace uOKA_EMP_TMOVCCPORTIPO {
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
}  // namespace uOKA_EMP_TMOVCCPORTIPO

// A result of -1 leaves the held lines untouched; 0 means the query ran and the list is now empty.
int TOKA_EMP_TMOVCCTIPO_YKMGR::ClickGrid(TConexaoBanco& prConexao, int prSessao, int prChave, int prOrdem) {
  if (GetTabelaSessao().empty() || prSessao <= 0 || prChave <= 0 || prOrdem <= 0) return -1;
  using uOKA_EMP_TMOVCCPORTIPO::Inteiro;
  TTextoSQL w("SELECT CC.BDCODEMP, CC.");
  w.Identificador(GetCampoOrdem());
  w << ", CC.BDORDEMCC, CC.BDCODCENTRO, CC.BDCODTPCC, CC.BDVALOR, CC.BDPERCENTUAL, CC.BDDEBCRED, CC.BDVLRIMP FROM ";
  w.Identificador(GetTabelaSessao());
  w << " CC WHERE CC.BDSESSAO = " << prSessao << " AND CC.BDCHAVE = " << prChave << " AND CC.";
  w.Identificador(GetCampoOrdem());
  w << " = " << prOrdem << " ORDER BY CC.BDCODEMP, CC.BDORDEMCC";
  FLinhas.clear();
  FListaDel.clear();
  for (const auto& r : prConexao.ConsultaSQL(w.Texto())) {
    TOKA_EMP_TMOVCCPADRAO l;
    l.BDSESSAO = prSessao;
    l.BDCODEMP = Inteiro(r[0]);
    l.BDCHAVE = prChave;
    l.BDORDEM = Inteiro(r[1]);
    l.BDORDEMCC = Inteiro(r[2]);
    l.BDCODCENTRO = Inteiro(r[3]);
    l.BDCODTPCC = Inteiro(r[4]);
    // Null amounts keep the default of a new line.
    if (!r[5].IsNull()) l.BDVALOR = r[5].AsCurrency();
    if (!r[6].IsNull()) l.BDPERCENTUAL = r[6].AsCurrency();
    l.BDDEBCRED = r[7].IsNull() ? '\0' : LadoCCDoBanco(Inteiro(r[7]));
    if (!r[8].IsNull()) l.BDVLRIMP = r[8].AsCurrency();
    FLinhas.push_back(l);
  }
  // The company is not a parameter, so it is taken from the first row read.
  if (!FLinhas.empty()) {
    FEmpresa = FLinhas.front().BDCODEMP;
    FChave = prChave;
    FBDOrdem = prOrdem;
  }
  return static_cast<int>(FLinhas.size());
}

std::string TOKA_EMP_TMOVCCSAIMGR::GetSQLInconsistencias(int prSessao) const {
  TTextoSQL w(
      "SELECT IC.BDSESSAO, IC.BDCODEMP, IC.BDCHAVE, IC.BDORDEM, IC.BDORDEMPRO AS BDORDEMCC, "
      "'Chave: '||IC.BDCHAVE||' - Ordem: '||IC.BDORDEM||' - '||M.BDDESCRICAO AS BDDESCRICAO, "
      "MOV.BDCHAVENFE, MOV.BDMODELO, 'SAI' AS PREFMOV, MOV.BDSERIE, MOV.BDNUMDOCINI, MOV.BDDATAEMISSAO "
      "FROM OKA_INCON_TMOVSAI IC "
      "LEFT JOIN TINCONSISTENCIAS M ON (M.BDCODINCONSISTENCIA = IC.BDCODINCONSISTENCIA) "
      "LEFT JOIN TMP_OKA_EMP_TMOVSAI_TEMP MOV ON (MOV.BDCODEMP = IC.BDCODEMP AND MOV.BDCHAVE = IC.BDCHAVE "
      "AND MOV.BDSESSAO = IC.BDSESSAO) WHERE IC.BDSESSAO = ");
  w << prSessao
    << " AND IC.BDTIPOINCON = 23 ORDER BY IC.BDSESSAO, IC.BDCODEMP, IC.BDCHAVE, IC.BDORDEM, IC.BDORDEMPRO";
  return w.Texto();
}

std::string TOKA_EMP_TMOVCCREDZMGR::GetSQLInconsistencias(int prSessao) const {
  // The CFOP is cut into groups of one, three and three digits: 5102001 shows as 5.102.001.
  TTextoSQL w(
      "SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, R.BDORDEMVARCFOP, "
      "'Redução Z chave: '||''||R.BDCHAVE||''||', Lançamento de várias CFOP´s, CFOP - '"
      "||SUBSTRING(CAST(R.BDCODNAT AS VARCHAR(7)) FROM 1 FOR 1)||'.'"
      "||SUBSTRING(CAST(R.BDCODNAT AS VARCHAR(7)) FROM 2 FOR 3)||'.'"
      "||SUBSTRING(CAST(R.BDCODNAT AS VARCHAR(7)) FROM 5 FOR 3)||': '||I.BDDESCRICAO AS BDDESCRICAO "
      "FROM OKA_INCON_TREDZ R "
      "LEFT JOIN TINCONSISTENCIAS I ON (I.BDCODINCONSISTENCIA = R.BDCODINCONSISTENCIA) WHERE R.BDSESSAO = ");
  w << prSessao << " AND R.BDORDEMVARCFOP IS NOT NULL AND R.BDORDEMCC IS NOT NULL";
  return w.Texto();
}

std::vector<std::string> TOKA_EMP_TMOVCCREDZMGR::AplicaPlanoCCAutoPeloBanco(
    TConexaoBanco& prConexao, int prCodEmp, TDateTime prDataRedZ, int prSessao, int prChave, int prOrdemVarCFOP,
    bool prExcluirMesmoSemAplicar, bool prApenasNotaSelecionada, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  // The namespace qualifier is required: unqualified, the name would find this method instead of
  // the free function. Key and order go as 0 when the whole session is meant.
  return escrita::AplicaPlanoCCAutoPeloBanco(prConexao, "REDZ", prCodEmp, DateToRef(prDataRedZ), prSessao,
                                             prApenasNotaSelecionada ? prChave : 0,
                                             prApenasNotaSelecionada ? prOrdemVarCFOP : 0, prExcluirMesmoSemAplicar,
                                             prLog);
}

}  // namespace escrita
