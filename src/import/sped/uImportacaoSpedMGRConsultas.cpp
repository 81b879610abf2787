// Lookups of the SPED importer's handlers: nozzle numbering, the look-ahead over a C100's children,
// and the registry lookups of the F200 lines (participant, development, unit, operation). Every
// answer is kept for the whole run, a key not found included, so each distinct key is queried once
// and reported once. File values reach the queries as quoted values; names, units and contract
// numbers match whole (trimmed, any case, folded by the database's UPPER on both sides), never a
// containing text, and a text that answers more than one row is reported instead of taking the first.

#include <cmath>

#include "core/uClasses_YK.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRConsultas_ {

// A type or nature code of the file as the registry's export codes hold it: two characters,
// left-padded with "0", longer texts cut.
std::string CodigoDoisDigitos(const std::string& prTexto) {
  std::string w = Trim(prTexto);
  if (w.size() > 2) w = w.substr(0, 2);
  while (w.size() < 2) w = "0" + w;
  return w;
}

bool DataInformada(TDateTime prData) { return prData.Value >= 1.0; }

std::string TextoData(TDateTime prData) {
  return DataInformada(prData) ? std::to_string(static_cast<int>(prData.Value)) : std::string();
}

// Register code of a split line, upper case.
std::string Registro(const std::vector<std::string_view>& prCampos) {
  return prCampos.size() > 1 ? UpperCase(prCampos[1]) : std::string();
}

std::string_view CampoDe(const std::vector<std::string_view>& prCampos, size_t prIndice) {
  return prIndice < prCampos.size() ? prCampos[prIndice] : std::string_view();
}

// The fields the look-ahead reads, split from the line in one walk up to the 14th (the C170's ICMS
// rate; field 0 is the text before the first bar): the fields after it are not split.
constexpr size_t cCamposAdiante = 15;
void CamposLidosAdiante(std::string_view prLinha, std::vector<std::string_view>& prCampos) {
  prCampos.clear();
  size_t wInicio = 0;
  while (wInicio < prLinha.size() && prCampos.size() < cCamposAdiante) {
    const size_t wFim = prLinha.find('|', wInicio);
    if (wFim == std::string_view::npos) {
      prCampos.push_back(prLinha.substr(wInicio));
      break;
    }
    prCampos.push_back(prLinha.substr(wInicio, wFim - wInicio));
    wInicio = wFim + 1;
  }
}

// A register that closes the C100 document being looked ahead.
bool FechaDocumento(const std::string& prRegistro) {
  if (prRegistro.empty() || prRegistro[0] != 'C') return true;
  if (prRegistro == "C101") return false;
  const std::string wNumero = prRegistro.substr(1);
  return wNumero < "110" || wNumero > "197";
}

}  // namespace uImportacaoSpedMGRConsultas_

std::vector<std::vector<Variant>> TImportacaoSpedMGR::ConsultaCadastro(const TTextoSQL& prSQL) {
  return TConexaoBanco::Atual().ConsultaSQL(prSQL.Texto());
}

// ---- Nozzles ------------------------------------------------------------------------------------

int TImportacaoSpedMGR::GetCodigoBico(int prCodTanque, int prCodBomba) {
  return ++FChavesTanqueBomba[std::to_string(prCodTanque) + "-" + std::to_string(prCodBomba)];
}

// ---- Look-ahead over a C100 document ------------------------------------------------------------

std::string TImportacaoSpedMGR::ChaveRateioFCP(std::string_view prCST, std::string_view prCFOP,
                                               std::string_view prAliq) {
  std::string wCFOP;
  for (char c : prCFOP)
    if (c >= '0' && c <= '9') wCFOP += c;
  // The rate as its shortest decimal text with a comma.
  const long long v = std::llround(GetValorCurr(prAliq).ToDouble() * 10000.0);
  std::string wAliq = std::to_string(v / 10000);
  if (long long f = v % 10000; f != 0) {
    std::string d = std::to_string(f);
    d = std::string(4 - d.size(), '0') + d;
    while (!d.empty() && d.back() == '0') d.pop_back();
    wAliq += "," + d;
  }
  return Trim(prCST) + "." + wCFOP.substr(0, 4) + "." + wAliq;
}

void TImportacaoSpedMGR::GetDadosProdutos() {
  using namespace uImportacaoSpedMGRConsultas_;
  // 1.
  FQtdeProd = 0;
  if (FMudarPosArq) {
    FSLArquivoAux.First();
    FMudarPosArq = false;
  }
  // 2. The second reader on the line after the C100.
  SincronizaLeitorAuxiliar();
  // 3.
  FListaDadosC191.clear();
  FVlrFCP = Currency(0);
  FVlrBCICMSC190 = Currency(0);
  std::string wRegAnterior, wChaveC190;
  bool wTemC170 = false;
  FTemC101 = false;
  while (!FSLArquivoAux.FEof) {
    CamposLidosAdiante(FSLArquivoAux.GetStr(), FCamposAux);
    // The look-ahead only reads: its fields are views of the reader's line.
    const std::vector<std::string_view>& c = FCamposAux;
    const std::string wReg = Registro(c);
    // b. The C191 lines of a C190 ended: their FCP joins the C190's key.
    if (wRegAnterior == "C191" && wReg != "C191") {
      const auto it = FListaDadosC191.find(wChaveC190);
      if (it != FListaDadosC191.end())
        it->second.front() += "|" + CurrToStr(FVlrFCP) + "||" + CurrToStr(FVlrBCICMSC190);
      FVlrFCP = Currency(0);
      FVlrBCICMSC190 = Currency(0);
    }
    // c.
    if (FechaDocumento(wReg)) break;
    if (wReg == "C101") FTemC101 = true;
    if (wReg == "C170") {  // d.
      ++FQtdeProd;
      wTemC170 = true;
      const std::string wChave = ChaveRateioFCP(CampoDe(c, 10), CampoDe(c, 11), CampoDe(c, 14));
      auto& wLista = FListaDadosC191[wChave];
      if (wLista.empty())
        wLista.push_back("1");
      else
        wLista.front() = std::to_string(std::atoi(wLista.front().c_str()) + 1);
    } else if (wReg == "C190" && wTemC170) {  // e.
      wChaveC190 = ChaveRateioFCP(CampoDe(c, 2), CampoDe(c, 3), CampoDe(c, 4));
      FVlrBCICMSC190 = GetValorCurr(CampoDe(c, 6));
    } else if (wReg == "C191" && wTemC170) {  // f.
      FVlrFCP = FVlrFCP + GetValorCurr(CampoDe(c, 2));
    } else if (wReg == "C197") {  // g.
      const std::string wCodigo = UpperCase(CampoDe(c, 2));
      if (wCodigo == "RS99993005" || wCodigo == "RS99993006") FPossuiAjusteAntecipacao = true;
    }
    wRegAnterior = wReg;
    FSLArquivoAux.Next();  // h.
  }
}

// ---- Registry lookups of the F200 lines -------------------------------------------------------------

int TImportacaoSpedMGR::GetIndexCodTer(const std::string& prCNPJ) {
  const std::string wCNPJ = TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(prCNPJ);
  if (wCNPJ.empty()) return -1;
  const auto it = FIndiceTer.find(wCNPJ);
  if (it != FIndiceTer.end()) return it->second;
  TTextoSQL w(
      "SELECT FIRST 1 t.bdCODTER, r.bdNOMETER FROM TTERCEIRO t "
      "LEFT OUTER JOIN TTERCEIRO_REF r ON (r.bdCODTER = t.bdCODTER) WHERE t.bdCGCTER = ");
  w.Literal(wCNPJ);
  w << " ORDER BY r.bdREFEMP DESC";
  const auto r = ConsultaCadastro(w);
  int wIndice = -1;
  if (!r.empty()) {
    auto d = std::make_shared<TDadosTerceiro>();
    d->FCodigo = r[0][0].AsInteger();
    d->FNome = r[0][1].IsNull() ? std::string() : r[0][1].AsString();
    d->FCNPJ = wCNPJ;
    wIndice = static_cast<int>(FListaTer.size());
    FListaTer.emplace_back(wCNPJ, std::move(d));
  }
  FIndiceTer[wCNPJ] = wIndice;
  return wIndice;
}

int TImportacaoSpedMGR::GetIndexEmpre(const std::string& prNome, const std::string& prTipo,
                                      const std::string& prNatureza) {
  using namespace uImportacaoSpedMGRConsultas_;
  const std::string wNome = Trim(prNome);
  const std::string wTipo = CodigoDoisDigitos(prTipo), wNatureza = CodigoDoisDigitos(prNatureza);
  // The type and nature are part of the key: one name may be registered under several.
  const std::string wChave = wNome + "|" + wTipo + "|" + wNatureza;
  const auto it = FIndiceEmpre.find(wChave);
  if (it != FIndiceEmpre.end()) return it->second;
  TTextoSQL w(
      "SELECT e.bdCODEMPREENDIMENTO FROM OKA_EMP_TCADEMPREENDIMENTO e "
      "LEFT OUTER JOIN OKA_BASE_TTABTIPOEMPREF200 tip ON (tip.bdTIPOEMPREEND = e.bdTIPOEMPREEND) "
      "LEFT OUTER JOIN OKA_BASE_TTABNATEMPREEND nat ON (nat.bdCODNATEMPREEND = e.bdCODNATEMPREEND) "
      "WHERE e.bdCODEMP = ");
  w << FCodEmp << " AND UPPER(TRIM(e.bdNOMEEMPRE)) = UPPER(";
  w.Literal(wNome);
  w << ") AND tip.bdTIPOEMPREENDEXP = ";
  w.Literal(wTipo);
  w << " AND nat.bdCODNATEMPREXP = ";
  w.Literal(wNatureza);
  const auto r = ConsultaCadastro(w);
  int wIndice = -1;
  if (r.size() == 1) {
    auto d = std::make_shared<TDadosEmpre>();
    d->FCodigo = r[0][0].AsInteger();
    d->FNome = wNome;
    wIndice = static_cast<int>(FListaEmpre.size());
    FListaEmpre.emplace_back(wChave, std::move(d));
  } else if (FInconsistencias) {
    FInconsistencias->Add_Erro(std::string(r.empty() ? "Empreendimento não cadastrado" : "Empreendimento cadastrado "
                                                                                           "mais de uma vez") +
                               " na empresa " + std::to_string(FCodEmp) + ": '" + wNome + "' (tipo " + wTipo +
                               ", natureza " + wNatureza + ").");
  }
  FIndiceEmpre[wChave] = wIndice;
  return wIndice;
}

int TImportacaoSpedMGR::GetIndexUnidImob(const std::string& prNome, int prCodEmpren) {
  const std::string wNome = Trim(prNome);
  const std::string wChave = wNome + "." + std::to_string(prCodEmpren);
  const auto it = FIndiceUnidImob.find(wChave);
  if (it != FIndiceUnidImob.end()) return it->second;
  TTextoSQL w("SELECT u.bdCODIGOUNIIMOB FROM OKA_BASE_TCADUNIDIMOBILIARIA u WHERE u.bdCODEMP = ");
  w << FCodEmp << " AND UPPER(TRIM(u.bdDESCRICAO)) = UPPER(";
  w.Literal(wNome);
  w << ")";
  if (prCodEmpren != 0) w << " AND u.BDCODEMPREENDIMENTO = " << prCodEmpren;
  const auto r = ConsultaCadastro(w);
  int wIndice = -1;
  if (r.size() == 1) {
    auto d = std::make_shared<TDadosUnidImob>();
    d->FCodigo = r[0][0].AsInteger();
    d->FNome = wNome;
    wIndice = static_cast<int>(FListaUnidImob.size());
    FListaUnidImob.emplace_back(wNome, std::move(d));
  } else if (FInconsistencias) {
    FInconsistencias->Add_Erro(std::string(r.empty() ? "Unidade imobiliária não cadastrada"
                                                     : "Unidade imobiliária cadastrada mais de uma vez") +
                               " na empresa " + std::to_string(FCodEmp) + ": '" + wNome + "'.");
  }
  FIndiceUnidImob[wChave] = wIndice;
  return wIndice;
}

int TImportacaoSpedMGR::GetIndexLanOperImob(int prIndexEmpre, int prIndexUnidImob, TDateTime prDataPagamento,
                                            const std::string& prCNPJ, TDateTime prDataContrato,
                                            const std::string& prNumContrato) {
  using namespace uImportacaoSpedMGRConsultas_;
  const std::string wContrato = Trim(prNumContrato);
  const std::string wChave = std::to_string(prIndexEmpre) + "." + std::to_string(prIndexUnidImob) + "." +
                             TextoData(prDataPagamento) + "." + Trim(prCNPJ) + "." + TextoData(prDataContrato) + "." +
                             wContrato;
  const auto it = FIndiceLanOperImob.find(wChave);
  if (it != FIndiceLanOperImob.end()) return it->second;
  if (prIndexEmpre < 0 || prIndexUnidImob < 0 || prIndexEmpre >= static_cast<int>(FListaEmpre.size()) ||
      prIndexUnidImob >= static_cast<int>(FListaUnidImob.size()))
    return -1;
  TTextoSQL w(
      "SELECT f.bdCODEMP, f.bdCHAVE, f.bdNRCONTRATO, f.bdTIPOOPERIMOB, p.bdORDEMPGTO, f.bdDATACONTRATO, "
      "f.bdCODTER, f.bdINFCOMPLEMENTAR, f.bdVLRINCIALVENDA, f.bdQTDPARCELAS, f.bdVLRPARCELA, f.bdVLRCOMISSAO, "
      "f.bdCODTIPO, f.bdTIPOCONTABILIZACAO "
      "FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 f "
      "LEFT OUTER JOIN OKA_EMP_TMOVOPIMOBI_F200_PGTO p ON (p.bdCODEMP = f.bdCODEMP AND p.bdCHAVE = f.bdCHAVE) "
      "WHERE f.bdCODEMP = ");
  w << FCodEmp << " AND f.bdCODEMPREENDIMENTO = " << FListaEmpre[prIndexEmpre].second->FCodigo
    << " AND f.bdCODIGOUNIIMOB = " << FListaUnidImob[prIndexUnidImob].second->FCodigo;
  if (!wContrato.empty()) {
    w << " AND UPPER(TRIM(f.bdNRCONTRATO)) = UPPER(";
    w.Literal(wContrato);
    w << ")";
  }
  if (DataInformada(prDataContrato)) {
    w << " AND f.bdDATACONTRATO = ";
    w.Data(prDataContrato);
  }
  if (!Trim(prCNPJ).empty()) {
    const int wTer = GetIndexCodTer(prCNPJ);
    if (wTer >= 0) w << " AND f.bdCODTER = " << FListaTer[wTer].second->FCodigo;
  }
  if (DataInformada(prDataPagamento)) {
    w << " AND p.bdDATAPGTO = ";
    w.Data(prDataPagamento);
  }
  w << " ORDER BY f.bdCODEMP, f.bdCHAVE, p.bdORDEMPGTO DESC";
  const auto r = ConsultaCadastro(w);
  bool wVarias = false;
  for (const auto& l : r)
    if (l[0].AsInteger() != r[0][0].AsInteger() || l[1].AsInteger() != r[0][1].AsInteger()) wVarias = true;
  int wIndice = -1;
  if (!r.empty() && !wVarias) {
    const auto& l = r[0];
    auto d = std::make_shared<TDadosLanOperImob>();
    auto Inteiro = [](const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); };
    auto Texto = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
    auto Valor = [](const Variant& v) { return v.IsNull() ? Currency(0) : v.AsCurrency(); };
    d->FCodEmp = Inteiro(l[0]);
    d->FChave = Inteiro(l[1]);
    d->FNumCont = Texto(l[2]);
    d->FTIPOOPERIMOB = Inteiro(l[3]);
    d->FOrdem = Inteiro(l[4]);
    if (!l[5].IsNull()) d->BDDATACONTRATO = l[5].AsDateTime();
    d->FCODTERLay = Inteiro(l[6]);
    d->BDINFCOMPLEMENTAR = Texto(l[7]);
    d->BDVLRINCIALVENDA = Valor(l[8]);
    d->bdQTDPARCELAS = Inteiro(l[9]);
    d->BDVLRPARCELA = Valor(l[10]);
    d->BDVLRCOMISSAO = Valor(l[11]);
    d->BDCODTIPO = Inteiro(l[12]);
    d->BDTIPOCONTABILIZACAO = Inteiro(l[13]);
    wIndice = static_cast<int>(FListaLanOperImob.size());
    FListaLanOperImob.emplace_back(wChave, std::move(d));
  } else if (FInconsistencias) {
    FInconsistencias->Add_Erro(std::string(r.empty() ? "Operação imobiliária não encontrada"
                                                     : "Mais de uma operação imobiliária encontrada") +
                               " na empresa " + std::to_string(FCodEmp) + " para o empreendimento '" +
                               FListaEmpre[prIndexEmpre].second->FNome + "', unidade '" +
                               FListaUnidImob[prIndexUnidImob].second->FNome + "'" +
                               (wContrato.empty() ? std::string() : ", contrato '" + wContrato + "'") + ".");
  }
  FIndiceLanOperImob[wChave] = wIndice;
  return wIndice;
}

}  // namespace escrita
