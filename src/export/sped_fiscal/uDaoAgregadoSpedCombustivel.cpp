// Block 1's fuel registers (1300 to 1370): the data sets of the aggregate.

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uDaoAgregadoSpedCombustivel_ {

// Opens one register's data set in its slot and leaves it on the first row. The slot comes by
// reference, so a repeated call deletes the set it held before and puts the new one in its place;
// a null slot is fine, since deleting null does nothing.
TDAOFactory* AbreCombustivel(TComponent* prDono, TDAOFactory*& prSlot, const TTextoSQL& prSQL) {
  delete prSlot;
  prSlot = TSQLMGR::CreateMgr(prDono);
  prSlot->CommandText(prSQL.Texto());
  prSlot->First();
  return prSlot;
}

}  // namespace uDaoAgregadoSpedCombustivel_

// Fills six slots, each through AbreCombustivel. The company and the two period dates are written
// into the SQL text here, so they must be set before the call, and a change to them needs a new
// call.
void TDaoAgregadoSped::SetDaoCombustiveis() {
  namespace n = uDaoAgregadoSpedCombustivel_;
  // Appends only the range test, both ends included. The caller writes the AND before it and
  // whatever closes the clause after it.
  auto Periodo = [&](TTextoSQL& w, const TTextoSQL& prData) {
    w << prData << " BETWEEN ";
    w.Data(FDataIni) << " AND ";
    w.Data(FDataFim);
  };
  // The product's exit code of a grouped row g.
  const TTextoSQL wSaida("(SELECT MIN(NULLIF(TRIM(pv.BDCODSAIDA), '')) FROM TCADPRO_VINC pv WHERE pv.BDCODEMP = "
                         "g.BDCODEMP AND pv.BDCODPROD = CAST(g.BDCODPROD AS VARCHAR(60)))");
  // 1300 and 1310: the day's movement summed by product (and tank).
  auto Movimento = [&](bool prTanque) {
    // The sums are made in the inner query and the exit code is looked up outside it, so the
    // lookup runs on grouped rows and stays out of the GROUP BY.
    TTextoSQL w("SELECT g.*, ");
    w << wSaida << " AS BDCODSAIDA FROM (SELECT m.BDCODEMP, t.BDCODPROD, m.BDDATAMOV";
    // The tank number has to be in the select list, the grouping and the order together. A product
    // with tanks 1 and 2 moved on one day gives one row without it and two with it.
    if (prTanque) w << ", t.BDNUMERO";
    // The LEFT JOIN keeps a movement whose tank is not registered, with null product and tank
    // number. MAX lets the tank's capacity be selected without splitting the groups.
    w << ", SUM(m.BDESTOQUEINI) AS BDESTOQUEINI, SUM(m.BDVOLRECDIA) AS BDVOLRECDIA, SUM(m.BDVOLDISP) AS BDVOLDISP, "
         "SUM(m.BDVOLTOTSAI) AS BDVOLTOTSAI, SUM(m.BDESTOQUEESCRITU) AS BDESTOQUEESCRITU, SUM(m.BDVLRPERDA) AS "
         "BDVLRPERDA, SUM(m.BDVLRGANHO) AS BDVLRGANHO, SUM(m.BDESTOQUEFIM) AS BDESTOQUEFIM, MAX(t.BDCAPTANQUE) AS "
         "BDCAPTANQUE FROM OKA_EMP_TMOVCOMB m LEFT JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = m.BDCODEMP AND "
         "t.BDCODTANQUE = m.BDCODTANQUE) WHERE m.BDCODEMP = "
      << FCodEmp << " AND ";
    Periodo(w, TTextoSQL("m.BDDATAMOV"));
    w << " GROUP BY m.BDCODEMP, t.BDCODPROD, m.BDDATAMOV";
    if (prTanque) w << ", t.BDNUMERO";
    w << ") g ORDER BY g.BDCODEMP, g.BDCODPROD, g.BDDATAMOV";
    if (prTanque) w << ", g.BDNUMERO";
    return w;
  };
  n::AbreCombustivel(this, FDAOCombustivel, Movimento(false));
  n::AbreCombustivel(this, FDao1310, Movimento(true));
  {
    // The joins are inner: a sale without its movement, tank or nozzle row gives no line. The
    // nozzle is matched by company, tank, pump and nozzle code together.
    TTextoSQL w("SELECT m.BDCODEMP, t.BDCODPROD, t.BDNUMERO, m.BDDATAMOV, v.BDCODBICO, b.BDNUMERO AS BDNUMBICO, "
                "v.BDCODBOMBA, v.BDVLRLEITURAINI, v.BDVLRLEITURAFIM, v.BDAFERICOES, v.BDVOLVENDAS, v.BDNUMINTER, "
                "v.BDMOTIVOINTER, v.BDNOMTECNICO, v.BDCPFTECNICO, v.BDCNPJEMP FROM OKA_EMP_TMOVCOMB m "
                "JOIN OKA_EMP_TMOVCOMBVENDAS v ON (v.BDCODEMP = m.BDCODEMP AND v.BDCHAVE = m.BDCHAVE) "
                "JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = m.BDCODEMP AND t.BDCODTANQUE = m.BDCODTANQUE) "
                "JOIN OKA_EMP_TCADBICO b ON (b.BDCODTANQUE = v.BDCODTANQUE AND b.BDCODEMP = v.BDCODEMP AND "
                "b.BDCODBOMBA = v.BDCODBOMBA AND b.BDCODBICO = v.BDCODBICO) WHERE m.BDCODEMP = ");
    w << FCodEmp << " AND ";
    Periodo(w, TTextoSQL("m.BDDATAMOV"));
    // The sale's key comes last so that several sales of one nozzle on one day keep a fixed order.
    w << " ORDER BY m.BDCODEMP, t.BDCODPROD, t.BDNUMERO, m.BDDATAMOV, b.BDNUMERO, v.BDCHAVEVENDAS";
    n::AbreCombustivel(this, FDao1320, w);
  }
  // The pumps with sales in the period.
  TTextoSQL wComVendas(" AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVCOMBVENDAS v JOIN OKA_EMP_TMOVCOMB m ON (m.BDCODEMP = "
                       "v.BDCODEMP AND m.BDCHAVE = v.BDCHAVE) WHERE v.BDCODEMP = p.BDCODEMP AND v.BDCODBOMBA = "
                       "p.BDCODBOMBA AND ");
  // Finishes the EXISTS left open after its last AND; the parenthesis below closes it. The text
  // names alias p, so both queries that use it must have the pump table under that alias. EXISTS
  // also keeps a pump with many sales to a single row.
  Periodo(wComVendas, TTextoSQL("m.BDDATAMOV"));
  wComVendas << ")";
  {
    TTextoSQL w("SELECT p.BDCODEMP, p.BDCODBOMBA, p.BDSERIE, p.BDFABRICANTE, p.BDMODELO, p.BDMEDIDOR FROM "
                "OKA_EMP_TCADBOMBA p WHERE p.BDCODEMP = ");
    w << FCodEmp << wComVendas << " ORDER BY p.BDCODEMP, p.BDCODBOMBA";
    n::AbreCombustivel(this, FDao1350, w);
  }
  {
    // The pump table is joined for the sake of alias p in wComVendas. The seals' own dates are not
    // tested: a pump with sales brings all its seals.
    TTextoSQL w("SELECT l.BDCODEMP, l.BDCODBOMBA, l.BDCODLACRE, l.BDNUMERO, l.BDDTLACRACAO, l.BDDTFIMUSO FROM "
                "OKA_EMP_TCADLACRE l JOIN OKA_EMP_TCADBOMBA p ON (p.BDCODEMP = l.BDCODEMP AND p.BDCODBOMBA = "
                "l.BDCODBOMBA) WHERE l.BDCODEMP = ");
    w << FCodEmp << wComVendas << " ORDER BY l.BDCODEMP, l.BDCODBOMBA, l.BDCODLACRE";
    n::AbreCombustivel(this, FDao1360, w);
  }
  {
    // The nozzles in use at some time of the period (a date not given does not exclude).
    TTextoSQL w("SELECT g.*, ");
    // A nozzle whose tank is not found stays, with null tank number and product, and so without an
    // exit code.
    w << wSaida << " AS BDCODSAIDA FROM (SELECT b.BDCODEMP, b.BDCODBOMBA, b.BDCODBICO, "
                                     "b.BDNUMERO AS BDNUMBICO, b.BDCODTANQUE, t.BDNUMERO, t.BDCODPROD FROM "
                                     "OKA_EMP_TCADBICO b LEFT JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = b.BDCODEMP "
                                     "AND t.BDCODTANQUE = b.BDCODTANQUE) WHERE b.BDCODEMP = "
      << FCodEmp << " AND (b.BDDTINIUSO IS NULL OR b.BDDTINIUSO <= ";
    // Two ranges overlap when each starts no later than the other ends, hence the period's end
    // against the nozzle's start and the reverse. For March, a nozzle used from 15 February to 10
    // March is kept; one that ended on 28 February is not.
    w.Data(FDataFim) << ") AND (b.BDDTFIMUSO IS NULL OR b.BDDTFIMUSO >= ";
    w.Data(FDataIni) << ")) g ORDER BY g.BDCODEMP, g.BDCODBOMBA, g.BDNUMBICO, g.BDCODBICO";
    n::AbreCombustivel(this, FDao1370, w);
  }
}

}  // namespace escrita
