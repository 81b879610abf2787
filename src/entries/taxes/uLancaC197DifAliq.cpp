/*
 * Writes the C195 observation, the C197 adjustment and the link that ties a differential row to
 * its observation, by one of two routes. LancaC197AutIMP works on the import datasets: it adds the
 * value to a running total, then edits the adjustment already there or appends a new one, with its
 * observation if needed. LancaC197LanManual queues SQL statements in the host's list instead, each
 * ending in a marker by which LimpaScripts can take them out again. Both routes share the counters
 * of TEstadoC197DifAliq, so a call depends on the state left by the earlier ones.
 */
#include "entries/taxes/uLancaC197DifAliq.h"

#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita::difaliq_c197 {

namespace {

void SetSeExiste_C197Dif(TDAOFactory* prDAO, const char* prCampo, const Variant& prValor) {
  if (TField* f = prDAO->FindField(prCampo)) f->SetAsVariant(prValor);
}

TDAOFactory* Vinculo_C197Dif(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha) {
  if (!prEstado.DAOC195) return nullptr;
  return prLinha.DuplaBase ? prEstado.DAOC195->GetTOL_OKA_EMP_TC195PR() : prEstado.DAOC195->GetTOL_OKA_EMP_TC195();
}

std::string Numero_C197Dif(double prValor) {
  TTextoSQL w;
  w << Currency(prValor);
  return w.Texto();
}

}  // namespace

void AcrescentaVinculo(TDAOFactory* prTol, const TLinhaC197DifAliq& prLinha, int prOrdemObs, int prTipo) {
  if (!prTol) return;
  // A row already linked keeps its first observation number; a second call neither moves nor
  // duplicates the link.
  if (prTol->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMDIF", {Variant(prLinha.CodEmp), Variant(prLinha.Chave),
                                                               Variant(prLinha.Ordem), Variant(prLinha.OrdemDif)}))
    return;
  prTol->Append();
  prTol->FieldByName("BDCODEMP").SetAsInteger(prLinha.CodEmp);
  prTol->FieldByName("BDCHAVE").SetAsInteger(prLinha.Chave);
  prTol->FieldByName("BDORDEMOBS").SetAsInteger(prOrdemObs);
  prTol->FieldByName("BDORDEM").SetAsInteger(prLinha.Ordem);
  prTol->FieldByName("BDORDEMDIF").SetAsInteger(prLinha.OrdemDif);
  if (prTipo > 0) SetSeExiste_C197Dif(prTol, "BDCODTIPO", Variant(prTipo));
  prTol->Post();
}

double Round2(double prValor) { return TNumeric_KVT::GetArredondaAcimaAbaixo(prValor, 2, taPadrao); }

double AtualizaTotal(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prCodAjuste,
                     double prValor) {
  // The maps are created on demand because LimparListaImportacao drops them, which makes the next
  // import start from zero totals.
  if (!prEstado.ListaTotais) prEstado.ListaTotais = std::make_unique<std::map<std::string, double>>();
  if (!prEstado.ListaFontes) prEstado.ListaFontes = std::make_unique<std::map<std::string, double>>();
  // The separators keep keys apart: company 1 with entry 23 gives "1|23|", company 12 with entry 3
  // gives "12|3|".
  const std::string wAjuste = IntToStr(prLinha.CodEmp) + "|" + IntToStr(prLinha.Chave) + "|" + prCodAjuste;
  const std::string wFonte = wAjuste + "|" + prLinha.Fonte;
  double& wTotal = (*prEstado.ListaTotais)[wAjuste];
  auto i = prEstado.ListaFontes->find(wFonte);
  if (prLinha.DuplaBase) {
    // The value is the row's accumulated tax: the total holds the latest amount of each row.
    if (i == prEstado.ListaFontes->end()) {
      (*prEstado.ListaFontes)[wFonte] = prValor;
      wTotal += prValor;
    } else {
      // Swaps the old amount for the new one: a row first seen with 30 and then with 50 leaves 50
      // in the total, not 80.
      wTotal += prValor - Round2(i->second);
      i->second = prValor;
    }
  } else {
    // The value is one product line's: the total holds round2 of each item's accumulated values.
    double* wFonteValor;
    if (i == prEstado.ListaFontes->end()) {
      wFonteValor = &((*prEstado.ListaFontes)[wFonte] = prValor);
    } else {
      // Takes the item's rounded share out before it grows; the line after the branch puts the new
      // share back. Two lines of 10.004 give 10.00, then 20.008 rounded to 20.01, where rounding
      // each line apart would give 20.00.
      wTotal -= Round2(i->second);
      i->second += prValor;
      wFonteValor = &i->second;
    }
    wTotal += Round2(*wFonteValor);
  }
  return wTotal;
}

int ChaveAjuste(TEstadoC197DifAliq& prEstado, const std::string& prSigla, const std::string& prCodAjuste) {
  if (!prEstado.DAOC195) return 0;
  if (prSigla == "SC" && !prEstado.CodAjusteSC.empty()) return prEstado.DAOC195->GetCodAju(prEstado.CodAjusteSC);
  return prEstado.DAOC195->GetCodAju(prCodAjuste);
}

namespace {

std::string DescricaoSP_C197Dif(const std::string& prCodAjuste) {
  if (prCodAjuste == "SP10090718") return "Inciso I do artigo 117 do RICMS";
  if (prCodAjuste == "SP40090207") return "Inciso II do artigo 117 do RICMS";
  return "";
}

}  // namespace

void LancaC197AutIMP(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prSigla,
                     double prValor, const std::string& prCodAjuste, int prTipo, double prBase) {
  // Runs before the manager checks, so the running total advances even when no row can be written.
  const double T = AtualizaTotal(prEstado, prLinha, prCodAjuste, prValor);
  const double B = prBase;
  TOKA_EMP_TC195PADRAOMGR* c195 = prEstado.DAOC195;
  if (!c195) return;
  Toka_emp_tc197PadraoMGR* c197 = c195->GetDAOOutrasObrigacoesTributaveis();
  if (!c197) return;
  const bool wSC = prSigla == "SC";
  const int A = ChaveAjuste(prEstado, prSigla, prCodAjuste);
  const Variant wEmp(prLinha.CodEmp), wChave(prLinha.Chave);

  // O is the order for an observation that may be appended below. With two rows held, the current
  // one of another type and the entry already present, it is 3; otherwise it stays 1.
  int O = 1;
  if (c195->RecordCount() > 0 && c195->GetCODTIPO() != prTipo && c195->SearchKey("BDCODEMP;BDCHAVE", {wEmp, wChave}))
    O = c195->RecordCount() + 1;

  TDAOFactory* wTol = Vinculo_C197Dif(prEstado, prLinha);
  if (c197->SearchKey("BDCODEMP;BDCHAVE;BDCODAJU", {wEmp, wChave, Variant(A)})) {
    c197->Edit();
    // With differential rows present the adjustment shows the running total; without them the
    // given value replaces the amount.
    if (prLinha.TemLinhas) {
      c197->SetVLRICMS(Round2(T));
      // With a double base B replaces the stored base; with a simple one it is added, so 100 and
      // then 50 give 150.
      if (wSC) c197->SetBICMS(prLinha.DuplaBase ? B : c197->GetBICMS() + B);
    } else {
      if (wSC) c197->SetBICMS(B);
      c197->SetVLRICMS(Round2(prValor));
    }
    c197->Post();
    AcrescentaVinculo(wTol, prLinha, c197->GetORDEMOBS(), prTipo);
    return;
  }

  // Numbers the adjustment within its observation: the counter goes up by one under an existing
  // observation and restarts at 1 with a new one.
  ++prEstado.OrdemC197;
  if (!c195->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO", {wEmp, wChave, Variant(prTipo)})) {
    prEstado.OrdemC197 = 1;
    c195->Append();
    c195->SetCODEMP(prLinha.CodEmp);
    c195->SetCHAVE(prLinha.Chave);
    c195->SetORDEMOBS(O);
    c195->SetCODOBS(c195->GetChaveOBS(IntToStr(prLinha.CodEmp), false));
    c195->SetCODTIPO(prTipo);
    c195->SetAjuAut(true);
    c195->Post();
    AcrescentaVinculo(wTol, prLinha, O, prTipo);
  }
  // Read from the current row, since the search or the append above left the cursor on this type's
  // observation.
  const int wOrdemObs = c195->GetORDEMOBS();
  c197->Append();
  c197->SetCODEMP(prLinha.CodEmp);
  c197->SetCHAVE(prLinha.Chave);
  c197->SetORDEMOBS(wOrdemObs);
  c197->SetORDEMOUTOBR(prEstado.OrdemC197);
  c197->SetCODAJU(A);
  if (wSC) c197->SetBICMS(B);
  c197->SetVLRICMS(Round2(prValor));
  SetSeExiste_C197Dif(c197, "BDORIGEMPROD", Variant(2));
  SetSeExiste_C197Dif(c197, "BDCODTIPO", Variant(prTipo));
  SetSeExiste_C197Dif(c197, "BDAGRUPPROD", Variant(std::string("FALSE")));
  if (prLinha.DuplaBase) {
    const std::string wDesc = DescricaoSP_C197Dif(prCodAjuste);
    if (!wDesc.empty()) c197->SetDESCCOMPL(wDesc);
  }
  c197->SetAjuAut(true);
  c197->Post();
}

void LancaC197LanManual(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prSigla,
                        double prValor, const std::string& prCodAjuste, int prTipo, double prBase) {
  TOKA_EMP_TC195PADRAOMGR* c195 = prEstado.DAOC195;
  if (!c195 || !prEstado.Scripts) return;
  const int A = ChaveAjuste(prEstado, prSigla, prCodAjuste);
  ++prEstado.OrdemC197;
  const std::string wEmp = IntToStr(prLinha.CodEmp), wChave = IntToStr(prLinha.Chave),
                    wOrdem = IntToStr(prLinha.Ordem), wOrdemObs = IntToStr(prEstado.OrdemC195);
  const int wObs = c195->GetChaveOBS(wEmp, false);

  const std::string wTabC195 = c195->GetTableNamePhysicist();
  TDAOFactory* wTol = Vinculo_C197Dif(prEstado, prLinha);
  const std::string wTabTol =
      wTol ? wTol->GetTableNamePhysicist() : (prLinha.DuplaBase ? "TOL_OKA_EMP_TC195ENTPR" : "TOL_OKA_EMP_TC195ENT");
  Toka_emp_tc197PadraoMGR* c197 = c195->GetDAOOutrasObrigacoesTributaveis();
  std::string wTabC197 = c197 ? c197->GetTableNamePhysicist() : std::string();
  if (wTabC197.empty()) wTabC197 = wTabC195 == "OKA_EMP_TC195SAI" ? "OKA_EMP_TC197SAI" : "OKA_EMP_TC197ENT";

  // MATCHING on company, entry and order makes repeated calls with the same OrdemC195 update one
  // observation, while the C197 statement below inserts a row per call, told apart by OrdemC197.
  prEstado.Scripts->Add("UPDATE OR INSERT INTO " + wTabC195 + " (bdCODEMP, bdCHAVE, bdORDEMOBS, bdCODOBS, bdCODTIPO) " +
                        " VALUES (" + wEmp + ", " + wChave + ", " + wOrdemObs + ", " + IntToStr(wObs) + ", " +
                        IntToStr(prTipo) + ") MATCHING (BDCODEMP, BDCHAVE, BDORDEMOBS); " + cMarcadorInsDifAliq);
  prEstado.Scripts->Add("UPDATE OR INSERT INTO " + wTabTol + " (bdCODEMP, bdCHAVE, bdORDEMOBS, bdORDEMDIF, bdORDEM) " +
                        " VALUES (" + wEmp + ", " + wChave + ", " + wOrdemObs + ", " + IntToStr(prLinha.OrdemDif) +
                        ", " + wOrdem + ") MATCHING(BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMDIF, BDORDEM); " +
                        cMarcadorInsDifAliq);
  std::string wCampos = "bdCODEMP, bdCHAVE, bdORDEMOBS, bdORDEMOUTOBR, bdCODAJU";
  std::string wValores = wEmp + ", " + wChave + ", " + wOrdemObs + ", " + IntToStr(prEstado.OrdemC197) + ", " +
                         IntToStr(A);
  // An optional column is added to both lists in the same step, or names and values would no
  // longer line up.
  if (prSigla == "SC") {
    wCampos += ", bdBICMS";
    wValores += ", " + Numero_C197Dif(prBase);
  }
  wCampos += ", bdVLRICMS";
  wValores += ", " + Numero_C197Dif(Round2(prValor));
  if (prLinha.DuplaBase) {
    const std::string wDesc = DescricaoSP_C197Dif(prCodAjuste);
    if (!wDesc.empty()) {
      wCampos += ", bdDESCCOMPL";
      wValores += ", " + QuotedStr(wDesc);
    }
  }
  prEstado.Scripts->Add("INSERT INTO " + wTabC197 + " (" + wCampos + ") VALUES (" + wValores + "); " +
                        cMarcadorInsDifAliq);
  if (c197) c197->SetAjuAut(true);
}

void LimpaScripts(TStringList* prScripts, const std::string& prMarcador) {
  if (!prScripts) return;
  // Runs from the end because Delete shifts the later items down; going forward would skip the one
  // after each removal.
  for (int i = prScripts->Count() - 1; i >= 0; --i)
    if ((*prScripts)[i].find(prMarcador) != std::string::npos) prScripts->Delete(i);
}

}  // namespace escrita::difaliq_c197
