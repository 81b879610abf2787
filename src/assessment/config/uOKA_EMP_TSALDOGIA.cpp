/*
 * Keeps a company's DIME balances and its quadro 15 entries: it lists them, obtains keys from the
 * application server and imports balances from a text file. For an import, CreateMgr must be
 * called in import mode, the three edits handed over and SelectDaos run, because the import looks
 * its items up in the rows SelectDaos loaded. The import goes from text to parsed lines, then to
 * resolved quadro and field numbers, and finally to rows appended in one transaction. The list
 * methods replace the command text of the manager they are called on.
 */
#include "assessment/config/uOKA_EMP_TSALDOGIA.h"

#include <fstream>
#include <memory>
#include <vector>

#include "assessment/config/uOKA_ESTADOS_TCONFDIMEFORM.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TSALDOGIA_ {

// Digits only, at least one.
bool Inteiro(const std::string& s) {
  // The nine-digit limit keeps the later conversion inside int: 999999999 fits, while some
  // ten-digit numbers do not.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An amount of the balance file: optional minus, digits, optionally a point and up to four digits.
bool ValorComPonto(const std::string& s) {
  // A leading minus is stepped over, so "-12.5" counts two digits and one decimal and passes.
  size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  size_t wDigitos = 0, wDecimais = 0;
  bool wPonto = false;
  for (; i < s.size(); ++i) {
    if (s[i] == '.' && !wPonto) {
      wPonto = true;
    } else if (s[i] >= '0' && s[i] <= '9') {
      (wPonto ? wDecimais : wDigitos)++;
    } else {
      return false;
    }
  }
  // Digits are required on both sides of a point: "12." and ".5" are refused, "12" and "12.5" are
  // accepted. Empty text and a lone minus fail because no digit was counted.
  return wDigitos > 0 && wDigitos <= 14 && (!wPonto || (wDecimais > 0 && wDecimais <= 4));
}

// A well-formed file line, kept in memory until every line has been checked; Classe and Item are
// the pair searched among the DIME fields.
struct TLinhaSaldo {
  int Linha = 0;
  std::string Classe;
  int Item = 0;
  Currency Valor;
};

}  // namespace uOKA_EMP_TSALDOGIA_

// ---- balances

bool TOKA_EMP_TSALDOGIAMGR::Inicializa() {
  TOKA_EMP_TSALDOGIA::Inicializa();
  return true;
}

// Without prImportacao the formula manager stays null unless one is handed over by its setter;
// SelectDaos then does nothing and the import finds no item.
TOKA_EMP_TSALDOGIASCMGR* TOKA_EMP_TSALDOGIASCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prImportacao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TSALDOGIASCMGR>(prOwner, LigacaoTabela("OKA_EMP_TSALDOGIASC", prCad));
  if (prImportacao) w->FOKA_ESTADOS_TCONFDIMEFORM = TOKA_ESTADOS_TCONFDIMEFORMMGR::CreateMGR(w, false);
  return w;
}

// Only the handed edits are dropped here; the formula manager pointer is left as it is.
bool TOKA_EMP_TSALDOGIASCMGR::Inicializa() {
  TOKA_EMP_TSALDOGIAMGR::Inicializa();
  FedCodConf = nullptr;
  FedCodEmp = nullptr;
  FedReferencia = nullptr;
  return true;
}

// The answer is the top of the reserved block, so callers number downwards: for three rows and an
// answer of 12, the keys are 12, 11 and 10.
int TOKA_EMP_TSALDOGIASCMGR::GetChaveLancamento(int prCodEmp, int prChave, int prQtdChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChaveLancamentoSaldoGiaSC(prCodEmp, prChave, prQtdChave);
}

// The field is joined on configuration, quadro and field number together, since the field number
// alone does not say which configuration and quadro it belongs to.
void TOKA_EMP_TSALDOGIASCMGR::GetConsultaLancamento(int prCodEmp, int prCodConf) {
  TTextoSQL w(
      "select S.*, C.bddescconf, Q.BDCLASSIFICACAO, Q.bddescqdime, F.BDNUMITEM, F.bddescformdime from "
      "OKA_EMP_TSALDOGIASC S left join OKA_ESTADOS_TCONFDIMESC C on (C.BDCODCONFDIMESC = S.BDCODCONFDIMESC) "
      "left join OKA_ESTADOS_TCONFDIMEQ Q on (Q.BDCODQDIME = S.BDCODQUADRO) left join OKA_ESTADOS_TCONFDIMEFORM "
      "F on (F.BDCODCONFDIMESC = S.BDCODCONFDIMESC and F.BDCODQDIME = S.BDCODQUADRO and F.BDNUMCAMPODIME = "
      "S.BDNUMCAMPODIME) where S.BDCODEMP = ");
  w << prCodEmp << " and S.BDCODCONFDIMESC = " << prCodConf << " order by S.BDREFERENCIA, S.BDCHAVE";
  CommandText(w.Texto());
}

// prNrItem is compared with the field number BDNUMCAMPODIME; BDNUMITEM only orders the rows. The
// query runs on this manager itself, so balances loaded before are replaced.
void TOKA_EMP_TSALDOGIASCMGR::GetConsultaNrItemQuadroDime(int prCODCONFDIMESC, int prCODQDIME, int prNrItem) {
  TTextoSQL w(
      "select F.*, I.BDDESCRICAO from OKA_ESTADOS_TCONFDIMEFORM F left join TITEMCONFIGONLINE I on "
      "(I.BDCODITEMONLINE = F.BDCODITEMONLINE) where F.BDCODCONFDIMESC = ");
  w << prCODCONFDIMESC << " and F.BDCODQDIME = " << prCODQDIME;
  if (prNrItem > 0) w << " and F.BDNUMCAMPODIME = " << prNrItem;
  w << " order by F.BDCODCONFDIMESC, F.BDCODQDIME, F.BDNUMITEM";
  CommandText(w.Texto());
}

// Call this after the configuration edit is filled and before the import, which does not load the
// fields itself. An empty or non-numeric configuration counts as 0.
void TOKA_EMP_TSALDOGIASCMGR::SelectDaos() {
  if (!FOKA_ESTADOS_TCONFDIMEFORM) return;
  const int wConf = FedCodConf ? StrToIntDef(Trim(FedCodConf->Text()), 0) : 0;
  // The shortened classification keeps the name BDCLASSIFICACAO because the import searches by
  // that name; a file class therefore has to be the two-character form.
  TTextoSQL w(
      "select F.BDCODCONFDIMESC, F.BDCODQDIME, F.BDNUMCAMPODIME, F.BDNUMITEM, F.BDDESCFORMDIME, "
      "substring(Q.BDCLASSIFICACAO from 1 for 2) as BDCLASSIFICACAO, Q.BDHABILITASALDO from "
      "OKA_ESTADOS_TCONFDIMEFORM F join OKA_ESTADOS_TCONFDIMEQ Q on (Q.BDCODQDIME = F.BDCODQDIME) where "
      "Q.BDHABILITASALDO = 'TRUE' and F.BDCODCONFDIMESC = ");
  w << wConf << " order by Q.BDCODQDIMEPRINC, F.BDCODQDIME, F.BDNUMITEM";
  FOKA_ESTADOS_TCONFDIMEFORM->CommandText(w.Texto());
}

// Works in three passes: parse every line, resolve each class and item to a quadro and field, then
// write. A malformed line stops the import, whereas an unknown item is only reported and the
// remaining lines are still written.
bool TOKA_EMP_TSALDOGIASCMGR::SetImportaArquivoBrisa(const std::string& prCaminhoArquivo,
                                                     TInconsistencias_KVT* prInconsistencia) {
  using namespace uOKA_EMP_TSALDOGIA_;
  prInconsistencia->Clear();
  const int wEmpresa = FedCodEmp ? StrToIntDef(Trim(FedCodEmp->Text()), 0) : 0;
  const int wReferencia = FedReferencia ? FedReferencia->GetData_AnoMesBD() : 0;
  if (wEmpresa < 1 || wReferencia < 1) {
    prInconsistencia->Add_Atencao("Empresa e referência devem ser informadas para prosseguir com a importação!");
    prInconsistencia->Execute();
    return false;
  }
  const int wConf = FedCodConf ? StrToIntDef(Trim(FedCodConf->Text()), 0) : 0;
  std::ifstream wArquivo(prCaminhoArquivo);
  if (!wArquivo) {
    prInconsistencia->Add_Erro("Arquivo não encontrado: " + prCaminhoArquivo);
    prInconsistencia->Execute();
    return false;
  }
  // The whole file is checked before anything is written: three fields, an integer item and an
  // amount with a decimal point (a comma would split the amount into a fourth field).
  std::vector<TLinhaSaldo> wLinhas;
  std::string wTexto;
  int wNumero = 0;
  bool wFormatoInvalido = false;
  while (std::getline(wArquivo, wTexto)) {
    ++wNumero;
    // Files with CR LF line ends leave the CR at the end of the text read by getline.
    if (!wTexto.empty() && wTexto.back() == '\r') wTexto.pop_back();
    // Blank lines are skipped but already counted, so the reported number matches the line in the
    // file.
    if (Trim(wTexto).empty()) continue;
    std::vector<std::string> wCampos;
    size_t wIni = 0;
    // Splits at each comma and keeps empty fields: "04, 10, 150.25" gives "04", "10" and "150.25",
    // while "04,10," gives an empty third field, which is refused as an amount.
    for (;;) {
      const size_t p = wTexto.find(',', wIni);
      wCampos.push_back(Trim(wTexto.substr(wIni, p == std::string::npos ? std::string::npos : p - wIni)));
      if (p == std::string::npos) break;
      wIni = p + 1;
    }
    if (wCampos.size() != 3 || wCampos[0].empty() || !Inteiro(wCampos[1]) || !ValorComPonto(wCampos[2])) {
      prInconsistencia->Add_Erro("Arquivo no formato inválido! Linha " + std::to_string(wNumero) + ".");
      wFormatoInvalido = true;
      // Reading goes on after a bad line so that all of them are reported at once.
      continue;
    }
    wLinhas.push_back({wNumero, wCampos[0], StrToIntDef(wCampos[1], 0), Currency::Parse(wCampos[2])});
  }
  if (wFormatoInvalido) {
    prInconsistencia->Execute();
    return false;
  }
  struct TSaldo {
    int Quadro, Campo;
    Currency Valor;
  };
  std::vector<TSaldo> wSaldos;
  for (const TLinhaSaldo& l : wLinhas) {
    // A successful search leaves the formula manager on the row found, and the quadro and field
    // numbers are read from that row. Two lines with the same class and item give two balances.
    if (FOKA_ESTADOS_TCONFDIMEFORM &&
        FOKA_ESTADOS_TCONFDIMEFORM->SearchKey("BDCLASSIFICACAO;BDNUMITEM", {Variant(l.Classe), Variant(l.Item)})) {
      wSaldos.push_back(
          {FOKA_ESTADOS_TCONFDIMEFORM->GetCODQDIME(), FOKA_ESTADOS_TCONFDIMEFORM->GetNUMCAMPODIME(), l.Valor});
    } else {
      prInconsistencia->Add_Atencao("Configuração " + std::to_string(wConf) + " - Quadro " + l.Classe + " - Item " +
                                    std::to_string(l.Item) + ": Item não existente.");
    }
  }
  bool wGravou = false;
  if (!wSaldos.empty()) {
    try {
      // The block is sized by the resolved balances, not by the file lines, so wSaldos must be
      // complete before the key is requested.
      int wChave = GetChaveLancamento(wEmpresa, 0, static_cast<int>(wSaldos.size()));
      TEscopoTransacao wTransacao(Conexao());
      // Opens the table for appending without loading balances, as the rows written here carry a
      // company.
      CommandText("select * from OKA_EMP_TSALDOGIASC where BDCODEMP is null");
      for (const TSaldo& s : wSaldos) {
        Append();
        SetCODEMP(wEmpresa);
        SetCHAVE(wChave--);
        SetCODCONFDIMESC(wConf);
        SetCODQUADRO(s.Quadro);
        SetNUMCAMPODIME(s.Campo);
        SetREFERENCIA(wReferencia);
        SetVALORSALDO(s.Valor);
        Post();
      }
      wTransacao.Commit();
      // Set only after the commit, so an exception in any row leaves the answer false and no
      // success message is shown.
      wGravou = true;
    } catch (const Exception& e) {
      Close();
      prInconsistencia->Add_Erro(e.Message());
    }
  }
  // Success and warnings can both appear, for example when two of three items were found.
  if (wGravou) DlgInfOk("Importação concluida com sucesso!");
  if (prInconsistencia->Count() > 0) prInconsistencia->Execute();
  return wGravou;
}

// ---- quadro 15 entries

TOKA_EMP_TDIMEGERQ15MGR* TOKA_EMP_TDIMEGERQ15MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ15MGR>(prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ15", prCad));
}

bool TOKA_EMP_TDIMEGERQ15MGR::Inicializa() {
  TOKA_EMP_TDIMEGERQ15::Inicializa();
  return true;
}

// The BDTIPDISC = 2 test sits in the join and not in the where, so an entry without such a credit
// type is still listed, with a null description.
void TOKA_EMP_TDIMEGERQ15MGR::Select_Consulta(int prCodEmp) {
  TTextoSQL w(
      "select Q.*, T.BDDESCDECIP, F.BDDESCRICAO as BDDESCFUMDES, S.BDDESCRICAO as BDDESCFUNSOC from "
      "OKA_EMP_TDIMEGERQ15 Q left join TTIPO_CREDITO T on (T.BDCODTIPCRED = Q.BDCODTIPCRED and T.BDTIPDISC = 2) "
      "left join OKA_BASE_TTABFUMDES F on (F.BDORDEMFUMDES = Q.BDORDEMFUMDES) left join OKA_BASE_TTABFUNDOSOCIAL "
      "S on (S.BDORDEMFUNSOC = Q.BDORDEMFUNSOC) where Q.BDCODEMP = ");
  w << prCodEmp << " order by Q.BDCODEMP, Q.BDORDEM";
  CommandText(w.Texto());
}

// Reads the table alone, without the joined descriptions of Select_Consulta, and in no fixed
// order.
void TOKA_EMP_TDIMEGERQ15MGR::Select_Edit(int prCodEmp) {
  TTextoSQL w("select * from OKA_EMP_TDIMEGERQ15 where BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto());
}

// The server proxy lives only for this call and uses this manager's connection.
int TOKA_EMP_TDIMEGERQ15MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_EMP_TDIMEGERQ15(prCodEmp, prChave, prQtdChave);
}

}  // namespace escrita
