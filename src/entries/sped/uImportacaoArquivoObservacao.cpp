/*
 * Turns the text lines of an observation or adjustment file into checked document data, and builds
 * the SQL that finds the stored entry a line names. CamposDaLinha feeds both LinhaAceita, which
 * reports and refuses bad lines, and DocumentoDaLinha, whose result goes into
 * SQLLancamentoDaLinha. Dates are compared as yyyymmdd integers throughout the period check.
 * NumeraObservacoesImportadas works on a loaded dataset instead of on text, and no function here
 * keeps state between calls.
 */
#include "entries/sped/uImportacaoArquivoObservacao.h"

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita::importacaoobs {

bool TDocumentoLinha::RegistroC() const {
  // The comparison is exact, so "1" or " 55" with a leading blank does not match and counts as a D
  // register.
  for (const char* m : {"01", "1B", "04", "55", "65"})
    if (Modelo == m) return true;
  return false;
}

std::vector<std::string> CamposDaLinha(const std::string& prLinha) {
  std::vector<std::string> w;
  size_t wInicio = 0;
  // The loop goes one position past the text so that its end closes the last field; the size test
  // comes first and keeps that position from being read. An empty line gives one empty field, not
  // zero fields.
  for (size_t p = 0; p <= prLinha.size(); ++p)
    if (p == prLinha.size() || prLinha[p] == ',') {
      w.push_back(prLinha.substr(wInicio, p - wInicio));
      wInicio = p + 1;
    }
  return w;
}

TDocumentoLinha DocumentoDaLinha(const std::vector<std::string>& prCampos, int prPrimeiro) {
  // Bounds every read, so a short line gives empty members. With prPrimeiro 1 and nine fields,
  // Natureza would be field index 9 and stays empty.
  auto F = [&](int i) {
    const size_t p = static_cast<size_t>(prPrimeiro + i);
    return p < prCampos.size() ? prCampos[p] : std::string();
  };
  TDocumentoLinha w;
  w.Operacao = F(0);
  w.Documento = F(1);
  w.Numero = F(2);
  w.Data = F(3);
  w.UF = F(4);
  w.Serie = F(5);
  w.Especie = F(6);
  w.Modelo = F(7);
  w.Natureza = F(8);
  return w;
}

std::string MascaraDocumento(const std::string& prDoc) {
  std::string d;
  for (char c : prDoc)
    if (c >= '0' && c <= '9') d += c;
  // Only digits were kept above, so a text already masked comes out with the same mask.
  // "12345678000199" becomes 12.345.678/0001-99.
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return prDoc;
}

int InteiroCampo(const std::string& prTexto) { return StrToIntDef(Trim(prTexto), 0); }

int AAAAMMDD(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  // 5 March 2024 gives 20240305. These integers sort as the dates do, and the time of day is
  // dropped.
  return a * 10000 + m * 100 + d;
}

TDataDaLinha DataNoPeriodo(const std::string& prTexto, TDateTime prIni, TDateTime prFim) {
  const std::string w = Trim(prTexto);
  if (w.size() != 8) return ddlInvalida;
  for (char c : w)
    if (c < '0' || c > '9') return ddlInvalida;
  // Eight digits are certain by now, so the conversion cannot throw or overflow.
  const int wData = std::stoi(w);
  TDateTime wDia;
  // 20240230 splits into 2024, 2 and 30 and is refused here, because the digits alone do not make
  // it a real day.
  if (!TryEncodeDate(wData / 10000, wData / 100 % 100, wData % 100, wDia)) return ddlInvalida;
  // Both limits lose their time of day, so a line dated on the last day is still inside whatever
  // hour prFim carries.
  return wData < AAAAMMDD(prIni) || wData > AAAAMMDD(prFim) ? ddlForaDoPeriodo : ddlNoPeriodo;
}

bool LinhaAceita(TInconsistencias_KVT& prLista, const std::vector<std::string>& prCampos, size_t prMinimo,
                 int prLinha, TDateTime prIni, TDateTime prFim) {
  const std::string wNumLinha = " (linha " + std::to_string(prLinha) + ").";
  // This test has to come first: the code below reads fields 2 and 3 by index without a check, so
  // prMinimo must be at least 4.
  if (prCampos.size() < prMinimo) {
    prLista.Add_Erro("Campos insuficientes na linha: " + std::to_string(prCampos.size()) + " de " +
                     std::to_string(prMinimo) + wNumLinha);
    return false;
  }
  switch (DataNoPeriodo(prCampos[3], prIni, prFim)) {
    case ddlInvalida:
      prLista.Add_Erro(Trim(prCampos[3]).empty() ? "Data do documento não informada" + wNumLinha
                                                 : "Data do documento inválida: " + TrechoDoCampo(prCampos[3]) + wNumLinha);
      return false;
    case ddlForaDoPeriodo:
      prLista.Add_Atencao("Documento " + TrechoDoCampo(prCampos[2]) +
                          " - A data do documento se encontra fora do filtro informado" + wNumLinha);
      return false;
    default:
      return true;
  }
}

namespace {

std::string DataSQLObs(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  char w[16];
  // The quotes are part of the result, ready for the SQL: '2024-03-05' takes 12 characters plus
  // the terminator.
  std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, d);
  return w;
}

}  // namespace

std::string SQLLancamentoDaLinha(int prCodEmp, TDateTime prDataIni, const TDocumentoLinha& prDoc,
                                 const std::string& prJuncaoExtra) {
  // A text that is no number gives 0, which is not a date, so the function returns empty. The
  // caller must test for that before putting a SELECT list in front.
  const int wData = InteiroCampo(prDoc.Data);
  TDateTime wDataDoc;
  if (!TryEncodeDate(wData / 10000, wData / 100 % 100, wData % 100, wDataDoc)) return std::string();
  const bool wSaida = prDoc.Saida();
  const std::string wMov = wSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
  // Only the digits of the nature count: "5.102" and "5102" both search for '5102'. The later
  // integer conversion also drops leading zeros.
  std::string wNat;
  for (char ch : prDoc.Natureza)
    if (ch >= '0' && ch <= '9') wNat += ch;
  // The city of an exit is its own, else the participant's; an incoming entry's the participant's.
  const std::string wCidade = wSaida ? "COALESCE(mov.BDCODCID, TER.BDCODCID)" : "TER.BDCODCID";
  // The join on the items gives one row per matching item, so an entry with two items of the same
  // nature comes back twice. The participant is looked up at year and month, 20240305 / 100 being
  // 202403. The number goes through an integer, so "000123" searches for '123'. The outer joins on
  // participant, state, model and items still drop entries without a match, since the WHERE
  // compares their columns.
  return " FROM " + wMov + " mov " + prJuncaoExtra +
         " LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN MODELO ON (MODELO.BDMODELO = mov.BDMODELO)"
         " LEFT OUTER JOIN SP_CONSULTA_TERCEIROREF(" + IntToStr(AAAAMMDD(prDataIni) / 100) +
         ", mov.bdcodter) TER ON (1 = 1) LEFT OUTER JOIN TCIDADE CID ON (CID.BDCODCID = " + wCidade +
         ") LEFT OUTER JOIN TUF UF ON (UF.BDCODUF = CID.BDCODUF) LEFT OUTER JOIN " + wMov +
         "ITENS I ON (I.BDCODEMP = mov.BDCODEMP AND I.BDCHAVE = mov.BDCHAVE) WHERE mov.BDCODEMP = " +
         IntToStr(prCodEmp) + " AND mov.BDNUMDOCINI = " + QuotedStr(IntToStr(InteiroCampo(prDoc.Numero))) +
         " AND mov." + (wSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT") + " + 0 = " + DataSQLObs(wDataDoc) +
         " AND TER.BDCGCTER = " + QuotedStr(prDoc.Documento.empty() ? std::string() : MascaraDocumento(prDoc.Documento)) +
         " AND UF.BDSIGLAUF = " + QuotedStr(prDoc.UF) + " AND mov.BDSERIE = " + QuotedStr(prDoc.Serie) +
         " AND mov.BDESPECIE = " + QuotedStr(prDoc.Especie) + " AND MODELO.BDMODELOSTR = " + QuotedStr(prDoc.Modelo) +
         " AND I.BDCODNAT = " + QuotedStr(IntToStr(StrToIntDef(wNat, 0)));
}

std::string NomeObservacao(int prCodEmp, int prCodObs) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  // A shared row has a null company; NULLS LAST puts it behind the company's own row, so FIRST 1
  // takes the shared name only when the company has none.
  q->CommandText("SELECT FIRST 1 BDNOMEOBS FROM OKA_BASE_TOBSERVACAO OBS WHERE BDCODOBS = " + IntToStr(prCodObs) +
                 " AND (BDCODEMP IS NULL OR BDCODEMP = " + IntToStr(prCodEmp) + ") ORDER BY BDCODEMP NULLS LAST");
  return q->Eof() ? std::string() : q->FN("BDNOMEOBS").AsString();
}

void CarregaExistentesPeriodo(TDAOFactory* prDAO, bool prSaida, int prCodEmp, TDateTime prDataIni,
                              TDateTime prDataFim, const std::string& prAlias) {
  // The date condition on MOV drops rows without an entry, so the outer join acts as an inner one.
  // prAlias goes into the text as it is and must be a valid SQL name other than MOV.
  prDAO->CommandText("SELECT " + prAlias + ".* FROM " + prDAO->GetTableNamePhysicist() + " " + prAlias +
                     "  LEFT OUTER JOIN " + (prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT") + " MOV on (MOV.BDCODEMP = " +
                     prAlias + ".BDCODEMP AND MOV.BDCHAVE = " + prAlias + ".BDCHAVE) WHERE " + prAlias +
                     ".BDCODEMP = " + IntToStr(prCodEmp) + " and  MOV." +
                     (prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT") + " BETWEEN " + DataSQLObs(prDataIni) +
                     " AND " + DataSQLObs(prDataFim));
}

void NumeraObservacoesImportadas(TDAOFactory* prDAO) {
  if (!prDAO || prDAO->IsEmpty()) return;
  // Next order of each entry (company, key): after the stored ones, then one more per row.
  std::map<std::pair<int, int>, int> wProxima;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  const int wPos = prDAO->GetRecNo();
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    const int wEmp = prDAO->FieldByName("BDCODEMP").AsInteger();
    const int wChave = prDAO->FieldByName("BDCHAVE").AsInteger();
    // Rows without an entry and rows already numbered are passed over, so a second run leaves the
    // orders given by the first unchanged.
    if (wChave <= 0 || prDAO->FieldByName("BDORDEMOBS").AsInteger() != 0) continue;
    auto i = wProxima.find({wEmp, wChave});
    // The table is asked once per entry, at its first row; later rows take the counter from the
    // map. If the highest stored order is 3, the entry's rows here get 4, 5 and so on.
    if (i == wProxima.end()) {
      // Rows stored before the observation order existed carry their order in BDORDEM only.
      const std::string wOrdem = prDAO->FindField("BDORDEM") ? "COALESCE(BDORDEMOBS, BDORDEM)" : "BDORDEMOBS";
      q->CommandText("SELECT MAX(" + wOrdem + ") AS BDORDEMOBS FROM " + prDAO->GetTableNamePhysicist() +
                     " WHERE BDCODEMP = " + IntToStr(wEmp) + " AND BDCHAVE = " + IntToStr(wChave));
      int wMaior = q->Eof() ? 0 : q->FN("BDORDEMOBS").AsInteger();
      // Orders given to other rows of this run for the entry count too.
      i = wProxima.emplace(std::make_pair(wEmp, wChave), wMaior + 1).first;
    }
    prDAO->Edit();
    prDAO->FieldByName("BDORDEMOBS").SetAsInteger(i->second++);
    // Structures that also have BDORDEM get the same number in both columns.
    if (TField* f = prDAO->FindField("BDORDEM")) f->SetAsInteger(prDAO->FieldByName("BDORDEMOBS").AsInteger());
    prDAO->Post();
  }
  // Puts the cursor back on the row where the caller had it before the loop.
  if (wPos > 0) prDAO->SetRecNo(wPos);
}

}  // namespace escrita::importacaoobs
