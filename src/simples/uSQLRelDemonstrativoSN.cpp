/*
 * Builds and opens the statement's queries and ties them by head office and month. Execute calls
 * MontaSQL, which turns the company list into integers, quotes the month bounds and looks up the
 * branches; the SQL builders read these shared strings through Filtro, so their text is complete
 * only after that. Every builder reports a branch's lines under its head office as BDCODEMP, which
 * lets Execute use the same linking columns throughout. The branch query is opened only when
 * branches were found.
 */
#include "simples/uSQLRelDemonstrativoSN.h"

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace demonstrativo_sn {
// "1, 2" from "1,2" (blanks allowed); a piece that is not a whole number raises.
std::string ListaCodigos(const std::string& prTexto) {
  // Each piece is read as a number and written back, so only digits and separators reach the IN
  // lists: "007, 12" gives "7, 12". The loop runs once more when i equals the length, so an empty
  // text or a trailing comma yields an empty piece and raises.
  std::string w;
  size_t i = 0;
  while (i <= prTexto.size()) {
    size_t j = prTexto.find(',', i);
    if (j == std::string::npos) j = prTexto.size();
    std::string wCodigo = Trim(prTexto.substr(i, j - i));
    int wValor = 0;
    if (wCodigo.empty() || !TryStrToInt(wCodigo, wValor) || wValor < 0)
      throw Exception("Código de empresa inválido no demonstrativo do Simples Nacional: \"" + wCodigo + "\".");
    w += (w.empty() ? "" : ", ") + std::to_string(wValor);
    i = j + 1;
  }
  return w;
}
}  // namespace demonstrativo_sn

TSQLRelDemonstrativoSN::TSQLRelDemonstrativoSN(TComponent* prOwner) : TComponent(prOwner) {
  // All five are owned by this component, which frees them; the destructor has nothing to do.
  FDAOTotais = TSQLMGR::CreateMgr(this);
  FDAOBases = TSQLMGR::CreateMgr(this);
  FDAOTabelaSN = TSQLMGR::CreateMgr(this);
  FDAOAliqSVendas = TSQLMGR::CreateMgr(this);
  FDaoImpPgsFilial = TSQLMGR::CreateMgr(this);
  FEmpFilial.clear();
}

TSQLRelDemonstrativoSN::~TSQLRelDemonstrativoSN() = default;

// Both ends of the range are included. The branches are added only when there are some, so the IN
// list never ends in a comma.
std::string TSQLRelDemonstrativoSN::Filtro() const {
  return " WHERE SN.BDCODEMP IN (" + FEmpresas + (FEmpFilial.empty() ? "" : ", " + FEmpFilial) +
         ") AND SN.BDREFERENCIA >= " + FRefIncial + " AND SN.BDREFERENCIA <= " + FRefFinal;
}

// Needs TEMPRESAS joined as VW. A BDCODMATRIZ of 0 or NULL means the company is its own head
// office: company 12 with 5 reports as 5, company 5 with 0 also as 5.
std::string TSQLRelDemonstrativoSN::Matriz() const { return "COALESCE(NULLIF(VW.BDCODMATRIZ, 0), SN.BDCODEMP)"; }

std::string TSQLRelDemonstrativoSN::SQLTotais() const {
  const std::string wMatriz = "COALESCE(NULLIF(EMP.BDCODMATRIZ, 0), SN.BDCODEMP)";
  // Picks the newest responsible partner not later than the row's month: with records at 202301
  // and 202306, a row of 202304 gets the first. It refers to T, so it can stand only in the outer
  // SELECT.
  auto wSocio = [](const std::string& prColuna) {
    return "(SELECT FIRST 1 " + prColuna +
           " FROM EMPRESAS_TSOC_REF REF JOIN EMPRESAS_TSOC S ON (S.BDCODEMP = REF.BDCODEMP AND S.BDCODSOC = "
           "REF.BDCODSOC) WHERE REF.BDCODEMP = T.BDCODEMP AND REF.BDREFSOC <= T.BDREFERENCIA AND "
           "REF.BDRESPONSAVELSOC = 'TRUE' order by REF.BDREFSOC desc )";
  };
  // Grouping without a sum leaves one row per head office, month and set of DARF amounts; summing
  // would count the same DARF once per line.
  return "SELECT T.*, " + wSocio("REF.BDNOMSOC") + " AS BDNOMSOC, " + wSocio("S.BDCGCCEISOC") +
         " AS BDCGCCEISOC FROM (SELECT " + wMatriz +
         " AS BDCODEMP, SN.BDREFERENCIA, D.BDRECEITABRUTATOTAL AS BDRECTOTALINT, D.BDRECBRUTATOTALENQ AS BDRECINT, "
         "D.BDRECEITABRUTATOTALEXTERNO AS BDRECTOTALEXT, D.BDRECBRUTATOTALENQEXTERNO AS BDRECEXT, "
         "CAST( '' AS VARCHAR(300)) BDOBSERVACAO1, CAST( '' AS VARCHAR(300)) BDOBSERVACAO2, "
         "CAST( '' AS VARCHAR(600)) BDOBSERVACAO "
         "FROM OKA_EMP_TSIMPLESNACIONAL SN "
         "LEFT JOIN VW_TEMPRESAS_REF EMP ON (EMP.BDCODEMP = SN.BDCODEMP AND COALESCE(EMP.BDREFEMP, 0) <= SN.BDREFERENCIA) "
         "LEFT JOIN TDARFPADRAO D ON (D.BDCODEMP = " + wMatriz +
         " AND D.BDREFERENCIA = SN.BDREFERENCIA AND D.BDCHAVEDARF = SN.BDCHAVEDARF)" + Filtro() +
         " GROUP BY 1, 2, 3, 4, 5, 6) T ORDER BY T.BDCODEMP, T.BDREFERENCIA";
}

std::string TSQLRelDemonstrativoSN::SQLBases() const {
  // Columns 4 and 5 are the sums; the rest are grouped, so lines of one base with different rates
  // or bands stay apart.
  return "SELECT " + Matriz() +
         " AS BDCODEMP, SN.BDREFERENCIA, (SN.BDIRPJ+SN.BDCSLL+SN.BDCOFINS+SN.BDPIS_PASEP+SN.BDCPP+SN.BDICMS+SN.BDIPI+SN.BDISS) "
         "AS BDALIQEFETIVA, SUM(SN.BDVALOR) AS BDRECBRUTAMENSAL, SUM(SN.BDVALORFINAL) AS BDVALORFINAL, SN.BDCODBASESN, "
         "SN.BDCODATIVSIMPNAC, ASN.BDDESCATIV, SN.BDFAIXA, CAST(TRIM(CASE WHEN SN.BDCODTIPOIMPICMS = 5 THEN "
         "'Substituição Tributária do ICMS' ELSE 'Tributado de ICMS' END) AS VARCHAR(50)) AS BDDESCICMS, SN.BDICMS, SN.BDISS "
         "FROM OKA_EMP_TSIMPLESNACIONAL SN LEFT JOIN TEMPRESAS VW ON (VW.BDCODEMP = SN.BDCODEMP) "
         "LEFT JOIN OKA_BASE_TATIVIDADE_SN ASN ON (ASN.BDCODATIVSIMPNAC = SN.BDCODATIVSIMPNAC)" +
         Filtro() + " GROUP BY 1, 2, 3, 6, 7, 8, 9, 10, 11, 12 ORDER BY 1, 2";
}

std::string TSQLRelDemonstrativoSN::SQLTabelaSN() const {
  std::string wFaixas;
  // Turns band rows into columns: n = 2 with BDDE adds SUM(IIF(X.BDFAIXA = 2, X.BDDE, 0)) AS
  // BDDE2. A missing band gives 0.
  for (int n = 1; n <= 6; ++n) {
    const std::string c = std::to_string(n);
    for (const char* wCol : {"BDFAIXA", "BDDE", "BDATE", "BDALIQUOTATOTAL", "BDVLRDEDUZIR"})
      wFaixas += ", SUM(IIF(X.BDFAIXA = " + c + ", X." + wCol + ", 0)) AS " + wCol + c;
  }
  // DISTINCT must come before the sums: an activity with three lines in the month would otherwise
  // bring each band three times and triple its values.
  return "SELECT X.BDCODEMP, X.BDREFERENCIA, X.BDCODATIVSIMPNAC, X.BDDESCATIV" + wFaixas +
         " FROM (SELECT DISTINCT " + Matriz() +
         " AS BDCODEMP, SN.BDREFERENCIA, SN.BDCODATIVSIMPNAC, ASN.BDDESCATIV, F.BDFAIXA, F.BDDE, F.BDATE, "
         "F.BDALIQUOTATOTAL, F.BDVLRDEDUZIR FROM OKA_EMP_TSIMPLESNACIONAL SN "
         "LEFT JOIN TEMPRESAS VW ON (VW.BDCODEMP = SN.BDCODEMP) "
         "JOIN OKA_BASE_TTAB_SN_FAIXAS_2018 F ON (F.BDCODIGOTABSN = SN.BDCODATIVSIMPNAC) "
         "LEFT JOIN OKA_BASE_TATIVIDADE_SN ASN ON (ASN.BDCODATIVSIMPNAC = SN.BDCODATIVSIMPNAC)" +
         Filtro() + ") X GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3";
}

std::string TSQLRelDemonstrativoSN::SQLAliqSVendas() const {
  const std::string wDe = " FROM OKA_EMP_TSIMPLESNACIONAL SN LEFT JOIN TEMPRESAS VW ON (VW.BDCODEMP = SN.BDCODEMP)";
  // GROUP BY without a sum lists each rate once per head office, month and description.
  return "SELECT " + Matriz() +
         " AS BDCODEMP, SN.BDREFERENCIA, CAST(TRIM(CASE SN.BDCODATIVSIMPNAC WHEN 1 THEN 'Alíquota de ICMS Comércio' "
         "WHEN 2 THEN 'Alíquota de ICMS Indústria' WHEN 3 THEN 'Alíquota de ICMS Serviço' ELSE '' END) AS VARCHAR(50)) "
         "AS BDDESCRICAO, SN.BDICMS AS BDALIQ" + wDe + Filtro() + " AND SN.BDICMS > 0 GROUP BY 1, 2, 3, 4"
         " UNION ALL "
         "SELECT " + Matriz() + " AS BDCODEMP, SN.BDREFERENCIA, CAST('Alíquota de ISS' AS VARCHAR(50)) AS BDDESCRICAO, "
         "SN.BDISS AS BDALIQ" + wDe + Filtro() + " AND SN.BDISS > 0 GROUP BY 1, 2, 3, 4";
}

std::string TSQLRelDemonstrativoSN::SQLImpPgFilial() const {
  // The company code in "Filial 12 - ..." also keeps branches of one city apart in the grouping,
  // as BDCODEMP is already the head office. BDSEQ puts the head office before its branches.
  return "SELECT X.*, D.BDVALOR AS VALORTOTAL FROM (SELECT " + Matriz() +
         " AS BDCODEMP, SN.BDREFERENCIA, CAST(IIF(COALESCE(VW.BDCODMATRIZ, 0) = 0, 'Matriz - ' || COALESCE(C.BDNOMCID, ''), "
         "'Filial ' || SN.BDCODEMP || ' - ' || COALESCE(C.BDNOMCID, '')) AS VARCHAR(100)) AS BDDESCRICAO, "
         "SUM(SN.BDVALORFINAL) AS BDVALOR, IIF(COALESCE(VW.BDCODMATRIZ, 0) = 0, 0, 1) AS BDSEQ, SN.BDCHAVEDARF "
         "FROM OKA_EMP_TSIMPLESNACIONAL SN LEFT JOIN TEMPRESAS VW ON (VW.BDCODEMP = SN.BDCODEMP) "
         "LEFT JOIN TCIDADE C ON (C.BDCODCID = VW.BDCODCID)" +
         Filtro() + " GROUP BY 1, 2, 3, 5, 6) X LEFT JOIN TDARFPADRAO D ON (D.BDCODEMP = X.BDCODEMP AND "
         "D.BDREFERENCIA = X.BDREFERENCIA AND D.BDCHAVEDARF = X.BDCHAVEDARF) ORDER BY X.BDREFERENCIA, X.BDSEQ";
}

void TSQLRelDemonstrativoSN::MontaSQL() {
  // Comes first because the branch lookup and Filtro use FEmpresas; an invalid code raises before
  // any query is opened.
  FEmpresas = demonstrativo_sn::ListaCodigos(FCodEmp);
  FRefIncial = QuotedStr(std::to_string(FDataIni ? FDataIni->GetData_AnoMesBD() : 0));
  FRefFinal = QuotedStr(std::to_string(FDataFim ? FDataFim->GetData_AnoMesBD() : 0));
  FEmpFilial.clear();
  TSQLMGR* w = getSQLMgr_do_Pool();
  try {
    w->CommandText("select bdcodemp from tempresas where bdcodmatriz in (" + FEmpresas + ") order by bdcodemp", eaOpen);
    for (w->First(); !w->Eof(); w->Next())
      FEmpFilial += (FEmpFilial.empty() ? "" : ",") + std::to_string(w->FN("BDCODEMP").AsInteger());
  } catch (...) {
    // The pooled object goes back on failure too.
    devolveSQLMgr_Pool(w);
    throw;
  }
  devolveSQLMgr_Pool(w);
  const int wCompetencia = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
  FDAOTotais->SetCompentencia(wCompetencia);
  FDAOTotais->CommandText(SQLTotais(), eaOpen);
  // The bases' query object is made anew for every build.
  delete FDAOBases;
  // A pointer taken earlier from DAOBases() is no longer valid, so callers fetch it again after
  // each Execute.
  FDAOBases = TSQLMGR::CreateMgr(this);
  FDAOBases->SetCompentencia(wCompetencia);
  FDAOBases->CommandText(SQLBases(), eaOpen);
  FDAOTabelaSN->CommandText(SQLTabelaSN(), eaOpen);
  FDAOAliqSVendas->CommandText(SQLAliqSVendas(), eaOpen);
  // Without branches the query is closed, so rows of an earlier Execute do not remain open.
  if (!FEmpFilial.empty()) FDaoImpPgsFilial->CommandText(SQLImpPgFilial(), eaOpen);
  else FDaoImpPgsFilial->Close();
}

void TSQLRelDemonstrativoSN::Execute() {
  MontaSQL();
  auto wIndice = [](TSQLMGR* d, const std::string& prCampos) {
    d->SetIndexFieldNamesProperty(prCampos);
    d->SetMasterFields(prCampos);
  };
  wIndice(FDAOTotais, "BDCODEMP;BDREFERENCIA");
  wIndice(FDAOBases, "BDCODEMP;BDREFERENCIA");
  wIndice(FDAOAliqSVendas, "BDCODEMP;BDREFERENCIA");
  // The bands hold one row per activity, so the activity joins the linking columns.
  wIndice(FDAOTabelaSN, "BDCODEMP;BDREFERENCIA;BDCODATIVSIMPNAC");
  if (!FEmpFilial.empty()) wIndice(FDaoImpPgsFilial, "BDCODEMP;BDREFERENCIA");
}

}  // namespace escrita
