// The registers of TRegistros built from the documents of the current company
// and month: the dispatch of every document by model, register 50 with its
// zero-rate and adjusted lines, 51, 53, 54 with its expense lines, 61, 70, 71,
// 76, 77, the exit-based 85 and 86, and the 88C/88D/88T lines of documents with
// a transport complement.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/sintegra/uCampoSintegra.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uExportacaoSintegraDBMGR.h"
#include "import/sintegra/uLeiauteSintegra.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "import/sintegra/uRegistrosSintegra.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uRegistrosSintegraDocumentos_ {

using TValores50 = TRegistros::TValores50;

Currency ValorDoc(TDAOFactory* d, const char* c) { return TDAOFactory::CampoMoeda(d, c); }
bool ColunaNula(TDAOFactory* d, const char* c) {
  TField* f = d ? d->FindField(c) : nullptr;
  return !f || f->IsNull();
}
// The values of a document's columns as its fields take them: a date, a code or number trimmed
// (its field fills and cuts it), a CNPJ or CPF of digits, a state registration without punctuation
// ("ISENTO" kept), a UF of two positions filled on the left.
TDateTime DataDe(TDAOFactory* d, const char* c) { return TDAOFactory::CampoData(d, c); }
std::string TextoDoc(TDAOFactory* d, const char* c) { return Trim(d->CampoTexto(c)); }
std::string CnpjDoc(const std::string& prTexto) { return SoNumeros(Trim(prTexto)); }
std::string InscricaoDoc(const std::string& prTexto) { return TString_KVT::GetTiraTodosSinais(Trim(prTexto)); }
std::string UFDoc(const std::string& prTexto) { return TCampoSintegra::UF(prTexto, true); }
std::string EmitenteDoc(TDAOFactory* d) { return TDAOFactory::CampoInteiro(d, "BDEMITENTE") != 0 ? "T" : "P"; }
// The first character of the series (registers 70 and 71 have one position for it).
std::string SerieCurta(TDAOFactory* d) { return Copy(Trim(d->CampoTexto("BDSERIE")), 1, 1); }
// A model of the document as the registers of transported notes and of register 85 write it
// (two digits).
std::string ModeloDigitos(const std::string& prModelo) { return TCampoSintegra::Numerico(Trim(prModelo), 2); }

// Adds prValor to the keys written when it is not there; false when it was.
bool MarcaChave(TChavesVistas* prLista, const std::string& prValor) { return prLista->Marca(prValor); }

bool TemComplemento(TDAOFactory* prDao88) { return prDao88 && !prDao88->IsEmpty(); }

using TParte50 = TValores50;

// The lines of a document's CFOP by the ICMS rates of its product lines (in the order of the rates),
// when they carry more than one: each rate its base and ICMS (base × rate), its base and what its
// goods hold beyond it (a reduced base: exempt, or other, as the document has it) as total; the
// exempt amount and what else the total holds (exempt lines, freight, insurance, IPI, ST) go with
// the rate 0 (the rest of its total as other), or with the highest rate when none is 0. Empty when
// the lines have one rate, or when their bases or ICMS do not add up to the document's.
std::vector<TParte50> PartesPorAliquota(TDAOFactory* prDaoPro, int prEmp, int prChave, const std::string& prCFOP,
                                        const TParte50& prDoc) {
  std::map<Currency, TParte50> wPorAliq;
  if (!prDaoPro) return {};
  for (prDaoPro->First(); !prDaoPro->Eof(); prDaoPro->Next()) {
    if (prDaoPro->CampoInteiro("BDCODEMP") != prEmp || prDaoPro->CampoInteiro("BDCHAVE") != prChave ||
        Trim(prDaoPro->CampoTexto("BDPREFIXONAT")) != prCFOP)
      continue;
    const Currency a = ValorDoc(prDaoPro, "BDALIQICMS");
    TParte50& p = wPorAliq[a];
    p.Aliq = a;
    p.Base += ValorDoc(prDaoPro, "BDBCICMS");
    p.Total += ValorDoc(prDaoPro, "BDVLRITEM") - ValorDoc(prDaoPro, "BDVLRDESC");
  }
  prDaoPro->First();
  if (wPorAliq.size() < 2) return {};
  std::vector<TParte50> w;
  Currency wBase, wICMS, wTotal, wIsentas = prDoc.Isentas, wOutras = prDoc.Outras;
  for (auto& [a, p] : wPorAliq) {
    if (a == Currency()) p.Base = Currency();
    p.ICMS = RoundCurrency(p.Base * a / Currency(100), 2);
    if (a == Currency()) {
      p.Total = Currency();
    } else {
      // The goods of the rate beyond its base (a reduced base), from the document's exempt amount,
      // then from its other.
      const Currency wFora = p.Total - p.Base;
      p.Isentas = std::clamp(wFora, Currency(), std::max(wIsentas, Currency()));
      p.Outras = std::clamp(wFora - p.Isentas, Currency(), std::max(wOutras, Currency()));
      wIsentas -= p.Isentas;
      wOutras -= p.Outras;
      p.Total = p.Base + p.Isentas + p.Outras;
    }
    wBase += p.Base;
    wICMS += p.ICMS;
    w.push_back(p);
  }
  // Rounding of the document's ICMS: a cent a rate at most, taken by the highest rate.
  const Currency wDif = prDoc.ICMS - wICMS;
  if (wBase != prDoc.Base || wDif.Raw() > static_cast<long long>(w.size()) * 100 ||
      -wDif.Raw() > static_cast<long long>(w.size()) * 100)
    return {};
  w.back().ICMS += wDif;
  const bool wZero = w.front().Aliq == Currency();
  TParte50& r = wZero ? w.front() : w.back();
  for (const TParte50& p : w) wTotal += p.Total;
  r.Total += prDoc.Total - wTotal;
  r.Isentas += wIsentas;
  r.Outras = wZero ? r.Total - r.Isentas : r.Outras + wOutras;
  return w;
}

// The document of an item row in the keys of the summed lines: its movement (the dataset's
// class), key and CFOP; prMais adds what else the register's key has.
std::string ChaveSomada(const char* prRegistro, TDAOFactory* d, const std::string& prMais = std::string()) {
  return std::string(prRegistro) + "|" + std::string(d->ClassName()) + "|" + d->CampoTexto("BDCHAVE") + "|" +
         Trim(d->CampoTexto("BDPREFIXONAT")) + "|" + prMais;
}

// The participant's CNPJ of a line: none (zeros) for a party abroad (UF "EX"), as register 50
// writes it.
std::string CnpjDe(TDAOFactory* d, const char* prCampoUF) {
  return UpperCase(Trim(d->CampoTexto(prCampoUF))) == "EX" ? std::string() : CnpjDoc(d->CampoTexto("BDCGCTER"));
}

// The freight mode of register 70 in the layout's codes (1 CIF, 2 FOB, 0 other) from the stored
// one (0 CIF, 1 FOB, none or any other: other).
std::string CifFob70(TDAOFactory* d) {
  if (ColunaNula(d, "BDCIFFOB")) return "0";
  switch (d->CampoInteiro("BDCIFFOB")) {
    case 0: return "1";
    case 1: return "2";
    default: return "0";
  }
}

}  // namespace uRegistrosSintegraDocumentos_

using namespace uRegistrosSintegraDocumentos_;

// ---- the dispatch
// --------------------------------------------------------------------------------

void TRegistros::GetRegistrosNota(TExportacaoSintegraMGR* prDAOExportacaoSintegra) {
  const int wExportar = FDaoSQL->GetExportar();
  TUfMGR* wUF = FDaoSQL->GetEstadoDAO();
  const std::string wUFEmpresa = UpperCase(Trim(TDAOFactory::CampoTexto(FDaoSQL->GetEmpresa(), "BDSIGLAUF")));
  const auto wUFArquivo = [&]() {
    return wUF && !wUF->Eof() ? UpperCase(Trim(wUF->CampoTexto("BDSIGLAUF"))) : std::string();
  };
  // Positions prDao on the current company and month (and the file's state when
  // it is not the company's) ordered by prOrdem after those, and walks it.
  const auto wPercorre = [&](TDAOFactory* prDao, const std::string& prOrdem, const auto& prFaz) {
    if (!prDao) return;
    const bool wGerarUF = prDAOExportacaoSintegra && prDAOExportacaoSintegra->GetOpcoes().GerarArquivoUF;
    const std::string wSigla = wUFArquivo();
    const bool wPorEstado = wGerarUF && !wSigla.empty() && wSigla != wUFEmpresa;
    // The month's documents batch after batch, in the order of their keys.
    for (bool wLote = FDaoSQL->PrimeiroLoteDocumentos(prDao, FEmpAtu, FRefAtu); wLote;
         wLote = FDaoSQL->ProximoLoteDocumentos(prDao)) {
      const bool wAchou = wPorEstado ? prDao->SearchKeyPos("BDCODEMP;BDREFLAN;BDSIGLAUF;" + prOrdem,
                                                           {FEmpAtu, FRefAtu, wSigla})
                                     : prDao->SearchKeyPos("BDCODEMP;BDREFLAN;" + prOrdem, {FEmpAtu, FRefAtu});
      if (!wAchou) continue;
      while (!prDao->Eof() && prDao->CampoInteiro("BDCODEMP") == FEmpAtu &&
             prDao->CampoInteiro("BDREFLAN") == FRefAtu &&
             (!wPorEstado || UpperCase(Trim(prDao->CampoTexto("BDSIGLAUF"))) == wSigla)) {
        prFaz(prDao);
        prDao->Next();
      }
    }
  };
  const bool wGerarUF = prDAOExportacaoSintegra && prDAOExportacaoSintegra->GetOpcoes().GerarArquivoUF;

  const auto wDespacha = [&](TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88,
                             const std::string& prMov) {
    FChave = prDao->CampoInteiro("BDCHAVE");
    SetDocumentoAtual(Trim(prDao->CampoTexto("BDNUMDOCINI")));
    switch (prDao->CampoInteiro("BDMODELO")) {
      case 1:
      case 55:
      case 100: {
        GetREG51(prDao);
        GetREG53(prDao);
        Currency wDesconto;
        GetREG54(prDao, prDaoPro, prDao88, prMov, wDesconto, nullptr);
        break;
      }
      case 2:
      case 4:
      case 65:
        GetREG61(prDao);
        break;
      case 7:
        GetREG70(prDao);
        break;
      case 8:
      case 9:
      case 10:
      case 11:
      case 57:
      case 800:
        GetREG70(prDao);
        if (prMov == "2") GetREG71(prDao);
        break;
      case 21:
      case 22:
        GetREG76(prDao);
        break;
      default:
        break;
    }
    if (prMov == "2") GetREG85();
  };

  if (wExportar == 0 || wExportar == 1) {
    FDaoSQL->GetLancProMasterField50();
    GetREG50(FDaoSQL->GetDaoLan50ENT(), FDaoSQL->GetDaoLanProdutos(), FDaoSQL->GetOKA_EMP_TMOVENTGRF(), wGerarUF, "1");
    FDaoSQL->GetLancProMasterFieldDemais();
    wPercorre(FDaoSQL->GetDaoLan(), "BDCHAVE;BDORDEM", [&](TDAOFactory* d) {
      wDespacha(d, FDaoSQL->GetDaoLanProdutos(), FDaoSQL->GetOKA_EMP_TMOVENTGRF(), "1");
    });
  }
  if (wExportar == 0 || wExportar == 2) {
    FDaoSQL->GetLancProMasterField50SAI();
    GetREG50(FDaoSQL->GetDaoLan50SAI(), FDaoSQL->GetDaoLanProdutosSAI(), FDaoSQL->GetOKA_EMP_TMOVSAIGRF(), wGerarUF,
             "2");
    FDaoSQL->GetLancProMasterFieldDemaisSAI();
    wPercorre(FDaoSQL->GetDaoLanSAI(), "BDCHAVE;BDORDEM", [&](TDAOFactory* d) {
      wDespacha(d, FDaoSQL->GetDaoLanProdutosSAI(), FDaoSQL->GetOKA_EMP_TMOVSAIGRF(), "2");
    });
  }
  DescarregaLinhasSomadas();
  SetDocumentoAtual(std::string());
}

// ---- register 50
// -------------------------------------------------------------------------------

void TRegistros::GetREG50(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88, bool prGerarArquivoUF,
                          const std::string& prMov) {
  if (!prDao) return;
  TUfMGR* wUF = FDaoSQL->GetEstadoDAO();
  const std::string wUFEmpresa = UpperCase(Trim(TDAOFactory::CampoTexto(FDaoSQL->GetEmpresa(), "BDSIGLAUF")));
  const std::string wSigla = wUF && !wUF->Eof() ? UpperCase(Trim(wUF->CampoTexto("BDSIGLAUF"))) : std::string();
  const bool wPorEstado = prGerarArquivoUF && !wSigla.empty() && wSigla != wUFEmpresa;
  const std::string wOrdem = "BDCHAVE;BDPREFIXONAT;BDALIQICMSALIQ;BDALIQICMS";
  // The month's documents batch after batch, in the order of their keys.
  for (bool wLote = FDaoSQL->PrimeiroLoteDocumentos(prDao, FEmpAtu, FRefAtu); wLote;
       wLote = FDaoSQL->ProximoLoteDocumentos(prDao)) {
    const bool wAchou = wPorEstado
                            ? prDao->SearchKeyPos("BDCODEMP;BDREFLAN;BDSIGLAUF;" + wOrdem, {FEmpAtu, FRefAtu, wSigla})
                            : prDao->SearchKeyPos("BDCODEMP;BDREFLAN;" + wOrdem, {FEmpAtu, FRefAtu});
    if (!wAchou) continue;
    for (; !prDao->Eof() && prDao->CampoInteiro("BDCODEMP") == FEmpAtu && prDao->CampoInteiro("BDREFLAN") == FRefAtu &&
           (!wPorEstado || UpperCase(Trim(prDao->CampoTexto("BDSIGLAUF"))) == wSigla);
         prDao->Next()) {
      if (prDao->CampoInteiro("BDMODELO") == 65) continue;
      SetDocumentoAtual(Trim(prDao->CampoTexto("BDNUMDOCINI")));
      const int wSit = prDao->CampoInteiro("BDCODSITNF");
      const bool wSemAliq = ColunaNula(prDao, "BDBASEICMSALIQ");
      const Currency wAliqAliq = ValorDoc(prDao, "BDALIQICMSALIQ");
      // An item with rows of its rates: what its value holds beyond them (the IPI a company outside
      // the IPI does not credit, the ST) goes with its rate 0, as other, or with its highest rate, as
      // the lines of an item without such rows take it; the lines then add up to the item's value.
      const Currency wResto = wSemAliq ? Currency() : std::max(ValorDoc(prDao, "BDRESTOALIQ"), Currency());
      const Currency wTotal = wSemAliq ? ValorDoc(prDao, "BDVLRCONTAB") : ValorDoc(prDao, "BDBASEICMSALIQ") + wResto;
      const Currency wBase = wSemAliq ? ValorDoc(prDao, "BDBASEICMS")
                                      : (wAliqAliq != Currency() ? ValorDoc(prDao, "BDBASEICMSREDALIQ") : Currency());
      const Currency wICMS = ColunaNula(prDao, "BDVLRICMSALIQ") && wSemAliq
                                 ? ValorDoc(prDao, "BDVLRICMS")
                                 : (wAliqAliq != Currency() ? ValorDoc(prDao, "BDVLRICMSALIQ") : Currency());
      const Currency wIsentas = wSemAliq ? ValorDoc(prDao, "BDISENTASICMS") : ValorDoc(prDao, "BDISENTASICMSALIQ");
      const Currency wOutras = wSemAliq ? ValorDoc(prDao, "BDOUTRASICMS")
                                        : ValorDoc(prDao, "BDOUTRASICMSALIQ") + (wAliqAliq == Currency() ? wResto : Currency());
      const Currency wAliq = wSemAliq ? ValorDoc(prDao, "BDALIQICMS") : wAliqAliq;
      std::vector<TParte50> wPartes{{wTotal, wBase, wICMS, wIsentas, wOutras, wAliq}};
      // An item without rows of its rates whose product lines carry several: one line per rate.
      if (wSemAliq && !TVerificaoNotasCanceladas::IsCancelada(wSit)) {
        FDaoSQL->GarantaProdutos(prMov == "2", FEmpAtu, prDao->CampoInteiro("BDCHAVE"));
        if (auto p = PartesPorAliquota(prDaoPro, FEmpAtu, prDao->CampoInteiro("BDCHAVE"),
                                       Trim(prDao->CampoTexto("BDPREFIXONAT")), wPartes.front());
            !p.empty())
          wPartes = std::move(p);
      }
      const std::string wUFPart = Trim(prDao->CampoTexto("BDSIGLAUF"));
      if (wUFPart.empty()) AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não informada!");
      GetREG88D(prDao, prDao88);
      GetREG88T(prDao, prDao88);
      for (const TParte50& r : wPartes) {
        const std::string wLinha = Linha50(prDao, r);
        // A line equal in all its positions to one already written is the same
        // line: written once.
        if (TVerificaoNotasCanceladas::IsCancelada(wSit)) {
          Grava50(wLinha, true);
          continue;
        }
        Currency wDesconto;
        const int wAntes = Flista50->Count();
        const bool wMistura = GetREG54(prDao, prDaoPro, prDao88, prMov, wDesconto, &r);
        if (wMistura && wDesconto != Currency()) {
          // A line whose rate is written as zero has had its zero-rate lines.
          std::string wAliq;
          arquivo::fixo::Valor(r.Aliq, 4, 2, wAliq);
          if (wAliq == "0000" && Flista50->Count() > wAntes) continue;
          GeraRegistroAliq50(prDao, r, Currency(-1), wDesconto);
          continue;
        }
        Grava50(wLinha, true);
      }
    }
  }
  SetDocumentoAtual(std::string());
}

std::string TRegistros::Linha50(TDAOFactory* prDao, const TValores50& prValores) {
  const int wSit = prDao->CampoInteiro("BDCODSITNF");
  // A cancelled document's amounts are zeros; its rate stays.
  const bool wCancelada = TVerificaoNotasCanceladas::IsCancelada(wSit);
  const auto Vlr = [&](Currency v) { return wCancelada ? Currency() : v; };
  return Monta(sintegra::cReg50,
               {CnpjDe(prDao, "BDSIGLAUF"), InscricaoDoc(prDao->CampoTexto("BDIETER")), DataDe(prDao, "BDDATA"),
                UFDoc(prDao->CampoTexto("BDSIGLAUF")), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"),
                TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"), EmitenteDoc(prDao),
                Vlr(prValores.Total), Vlr(prValores.Base), Vlr(prValores.ICMS), Vlr(prValores.Isentas),
                Vlr(prValores.Outras), prValores.Aliq, getTipoLancamentoDocumento(wSit)});
}

void TRegistros::GeraRegistroAliq50(TDAOFactory* prDao, const TValores50& prReg50, Currency prVlrReg54,
                                    Currency prDescontoReg50) {
  const int wSit = prDao->CampoInteiro("BDCODSITNF");
  const Currency wBaseAliq = ValorDoc(prDao, "BDBASEICMSALIQ");
  const Currency wAliqAliq = ValorDoc(prDao, "BDALIQICMSALIQ");
  const bool wModoZero = prVlrReg54 > Currency(-1);
  Currency B;
  if (wBaseAliq <= Currency())
    B = ValorDoc(prDao, "BDBASEICMS");
  else if (wAliqAliq == Currency())
    B = Currency();
  else
    B = wModoZero ? wBaseAliq : ValorDoc(prDao, "BDBASEICMSREDALIQ");
  Currency E;
  if (!TVerificaoNotasCanceladas::IsCancelada(wSit))
    E = wBaseAliq <= Currency() ? ValorDoc(prDao, "BDISENTASICMS") + ValorDoc(prDao, "BDOUTRASICMS")
                                : ValorDoc(prDao, "BDISENTASICMSALIQ") + ValorDoc(prDao, "BDOUTRASICMSALIQ");
  const TValores50& r = prReg50;
  const Currency Z;
  TValores50 w;
  if (wModoZero) {
    // The zero-rate line of the product lines of the rate 0: their value as total (and what the
    // line has as other when there is a value), no base, ICMS or rate.
    w = prVlrReg54 > Currency() ? TValores50{prVlrReg54, Z, Z, Z, r.Outras, Z} : TValores50{prVlrReg54, Z, Z, Z, Z, Z};
  } else if (wAliqAliq != Currency()) {
    // The rated line: its base as total and base, its ICMS and rate.
    w = {B, B, r.ICMS, Z, Z, r.Aliq};
  } else {
    // The line less the discount of the zero-rate lines: without other when there was one.
    const Currency T = B + E - prDescontoReg50;
    w = prDescontoReg50 > Currency() ? TValores50{T, B, r.ICMS, r.Isentas, Z, r.Aliq}
                                     : TValores50{T, B, r.ICMS, r.Isentas, r.Outras, r.Aliq};
  }
  Grava50(Linha50(prDao, w), false);
}

// ---- registers 51, 53 and 54
// ---------------------------------------------------------------------

TRegistros::TLinhaSomada& TRegistros::SomaLinha(TLinhasArquivo* prLista, TDAOFactory* prDao, const std::string& prChave,
                                               const std::vector<Currency>& prValores) {
  // The item rows of a document come together: another document's row closes the current one's lines.
  const std::string wDocumento = std::string(prDao->ClassName()) + "|" + prDao->CampoTexto("BDCHAVE");
  if (wDocumento != FDocumentoSomado) {
    DescarregaLinhasSomadas();
    FDocumentoSomado = wDocumento;
  }
  TLinhaSomada& s = FLinhasSomadas[prChave];
  if (!s.Lista) {
    s.Lista = prLista;
    s.Valores.assign(prValores.size(), Currency());
  }
  for (size_t i = 0; i < prValores.size() && i < s.Valores.size(); ++i) s.Valores[i] += prValores[i];
  return s;
}

void TRegistros::GravaLinhaSomada(TLinhaSomada& prSoma, const arquivo::fixo::TRegistro& prRegistro,
                                  std::initializer_list<arquivo::fixo::TValor> prValores) {
  if (!prSoma.Escrita) {
    prSoma.Escrita = true;
    FOrdemSomadas.push_back(&prSoma);
  }
  prSoma.Linha = Monta(prRegistro, prValores);
}

void TRegistros::DescarregaLinhasSomadas() {
  for (TLinhaSomada* s : FOrdemSomadas) s->Lista->Add(s->Linha);
  FOrdemSomadas.clear();
  FLinhasSomadas.clear();
  FDocumentoSomado.clear();
}

void TRegistros::GetREG51(TDAOFactory* prDao) {
  if (TDAOFactory::CampoInteiro(FDaoSQL->GetEmpresa(), "BDCODCONFIPI") <= 0) return;
  // One line per document and CFOP: every item row of the CFOP adds its amounts, and the line is
  // written once the sums have IPI.
  TLinhaSomada& s = SomaLinha(Flista51, prDao, ChaveSomada("51", prDao),
                              {ValorDoc(prDao, "BDVLRCONTAB"), ValorDoc(prDao, "BDVLRIPI"),
                               ValorDoc(prDao, "BDISENTASIPI"), ValorDoc(prDao, "BDOUTRASIPI")});
  const std::vector<Currency>& v = s.Valores;
  if (!(v[1] > Currency() || v[2] > Currency() || v[3] > Currency())) return;
  const std::string wUF = Trim(prDao->CampoTexto("BDSIGLAUF"));
  if (wUF.empty()) AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  GravaLinhaSomada(s, sintegra::cReg51,
                   {CnpjDe(prDao, "BDSIGLAUF"), InscricaoDoc(prDao->CampoTexto("BDIETER")), DataDe(prDao, "BDDATA"),
                    UFDoc(wUF), TextoDoc(prDao, "BDSERIE"), TextoDoc(prDao, "BDNUMDOCINI"),
                    TextoDoc(prDao, "BDPREFIXONAT"), v[0], v[1], v[2], v[3], arquivo::fixo::TValor(),
                    getTipoLancamentoDocumento(prDao->CampoInteiro("BDCODSITNF"))});
}

void TRegistros::GetREG53(TDAOFactory* prDao) {
  // An entry's ICMS retained on entry is the substitution the supplier withheld on the note (the
  // import of this register stores it there): it is the register's retained ICMS in every state,
  // not only in Minas Gerais, where the entries keep the whole substitution in it.
  const bool wEntrada = prDao && std::string(prDao->ClassName()) == "TLancamentoEntradaMGR";
  const Currency wRetido =
      ValorDoc(prDao, "BDVLRST") + (wEntrada ? ValorDoc(prDao, "BDICMSRETENT") : Currency());
  // One line per document and CFOP, its amounts summed over the item rows of the CFOP.
  TLinhaSomada& s = SomaLinha(Flista53, prDao, ChaveSomada("53", prDao),
                              {ValorDoc(prDao, "BDBASEST"), wRetido, ValorDoc(prDao, "BDVLRST")});
  const std::vector<Currency>& v = s.Valores;
  if (!(v[2] > Currency() || v[1] > Currency())) return;
  const std::string wUF = Trim(prDao->CampoTexto("BDSIGLAUF"));
  if (wUF.empty()) AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  // No accessory expenses, no code of anticipation.
  GravaLinhaSomada(s, sintegra::cReg53,
                   {CnpjDe(prDao, "BDSIGLAUF"), InscricaoDoc(prDao->CampoTexto("BDIETER")), DataDe(prDao, "BDDATA"),
                    UFDoc(wUF), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"),
                    TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"), EmitenteDoc(prDao), v[0], v[1],
                    Currency(), getTipoLancamentoDocumento(prDao->CampoInteiro("BDCODSITNF")), arquivo::fixo::TValor(), arquivo::fixo::TValor()});
}

bool TRegistros::GetREG54(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88, const std::string& prMov,
                          Currency& prDescontoReg50, const TValores50* prReg50) {
  if (!prDaoPro) return false;
  const std::string wCFOP = Trim(prDao->CampoTexto("BDPREFIXONAT"));
  const int wChave = prDao->CampoInteiro("BDCHAVE");
  // The movement is part of both keys: an exit with the model, series, number,
  // participant and CFOP of an entry is another document.
  const std::string K1 = UpperCase(prMov + "|" + prDao->CampoTexto("BDMODELO") + "|" + prDao->CampoTexto("BDSERIE") + "|" +
                         prDao->CampoTexto("BDNUMDOCINI") + "|" + prDao->CampoTexto("BDCODTER") + "|" + wCFOP);
  const std::string K2 = prDao->CampoTexto("BDCODEMP") + "|" + prMov + "|" + std::to_string(wChave) + "|" + wCFOP;
  if (F54Add->Contem(K1) || F54AddChave->Contem(K2)) return false;
  F54Add->Marca(K1);
  F54AddChave->Marca(K2);
  // The document's product lines in their dataset, read only here and where register 50 and 86 read
  // them: the walk of the items reads none for a document register 50 has given its 54.
  FDaoSQL->GarantaProdutos(prMov == "2", FEmpAtu, wChave);

  bool wResultado = false, wIgualZero = true;
  int wOrdemPro = 1;
  std::string wNota;
  Currency wTotalDespAcessorio, wTotalFrete, wTotalSeguro;
  std::map<std::string, Currency> wReg50AliqZero;
  TDAOFactory* wCST = FDaoSQL->GetCSTICMSDAO();
  // A company outside the IPI does not credit the note's IPI: its lines keep it as their original
  // IPI, which is the line's IPI the note gives.
  const bool wForaDoIPI = TDAOFactory::CampoInteiro(FDaoSQL->GetEmpresa(), "BDCODCONFIPI") <= 0;
  // The document's lines of this CFOP (the lines of a document linked by its
  // key come in CFOP order).
  prDaoPro->First();
  while (!prDaoPro->Eof() && prDaoPro->CampoInteiro("BDCHAVE") == wChave &&
         Trim(prDaoPro->CampoTexto("BDPREFIXONAT")) != wCFOP)
    prDaoPro->Next();
  for (; !prDaoPro->Eof() && prDaoPro->CampoInteiro("BDCODEMP") == FEmpAtu &&
         prDaoPro->CampoInteiro("BDCHAVE") == wChave && Trim(prDaoPro->CampoTexto("BDPREFIXONAT")) == wCFOP;
       prDaoPro->Next()) {
    const std::string wNum = fRetornaNrDocumento(prDaoPro->CampoTexto("BDNUMDOCINI"), 6);
    if (wNum != wNota) {
      wNota = wNum;
      wOrdemPro = 1;
    } else {
      ++wOrdemPro;
    }
    std::string wTextoCST;
    const int wCodCST = prDaoPro->CampoInteiro("BDCODCSTICMS");
    if (wCST && wCST->SearchKey("BDCODCSTICMS", {wCodCST}))
      wTextoCST = Trim(wCST->CampoTexto("BDCSTICMS"));
    else
      AddInconsistencia("Registro 54 - Documento: " + Trim(prDaoPro->CampoTexto("BDNUMDOCINI")) +
                        " - CST do ICMS não encontrada na tabela: " + std::to_string(wCodCST) + "!");
    Currency wIPI = ValorDoc(prDaoPro, "BDVLRIPI");
    if (wForaDoIPI && wIPI == Currency()) wIPI = ValorDoc(prDaoPro, "BDVLRORIGINALIPI");
    // Quantity of three decimals in 52-62 and value in 63-74, as the layout
    // places them.
    // The product's code as text (left-aligned, blank-filled), as register 75 writes it.
    Adiciona(FLista54, sintegra::cReg54,
             {CnpjDe(prDaoPro, "BDSIGLAUFTER"), TextoDoc(prDaoPro, "BDMODELOSTR"), TextoDoc(prDaoPro, "BDSERIE"), wNum,
              wCFOP, wTextoCST, wOrdemPro,
              fGetCodigoProduto(prDaoPro->CampoInteiro("BDCODPROD"), 14),
              ValorDoc(prDaoPro, "BDQTDITEM"), ValorDoc(prDaoPro, "BDVLRITEM"), ValorDoc(prDaoPro, "BDVLRDESC"),
              ValorDoc(prDaoPro, "BDBCICMS"), ValorDoc(prDaoPro, "BDBCST"), wIPI, ValorDoc(prDaoPro, "BDALIQICMS")});
    wTotalDespAcessorio += ValorDoc(prDaoPro, "BDVLRDESPACESSORIA");
    wTotalFrete += ValorDoc(prDaoPro, "BDVLRFRETE");
    wTotalSeguro += ValorDoc(prDaoPro, "BDVLRSEGURO");
    if (ValorDoc(prDaoPro, "BDALIQICMS") == Currency()) {
      wResultado = true;
      wReg50AliqZero[prDaoPro->CampoTexto("BDORDEM")] +=
          ValorDoc(prDaoPro, "BDVLRITEM") - ValorDoc(prDaoPro, "BDVLRDESC");
    } else {
      wIgualZero = false;
    }
    GetREG88C(prDao, prDaoPro, prDao88);
    GetREG75(prDaoPro, prDao88, 14);
  }
  if (!wNota.empty()) {
    if (wTotalDespAcessorio > Currency()) GetReg54FinalItem(prDao, wTotalDespAcessorio, wNota, "999");
    if (wTotalFrete > Currency()) GetReg54FinalItem(prDao, wTotalFrete, wNota, "991");
    if (wTotalSeguro > Currency()) GetReg54FinalItem(prDao, wTotalSeguro, wNota, "992");
  }
  if (wResultado && wIgualZero) wResultado = false;
  if (prReg50 && wResultado && ValorDoc(prDao, "BDMINALIQICMS") != Currency()) {
    for (const auto& [wOrdem, wValor] : wReg50AliqZero) {
      if (wValor > Currency()) prDescontoReg50 = wValor;
      GeraRegistroAliq50(prDao, *prReg50, wValor, Currency());
    }
  }
  return wResultado;
}

void TRegistros::GetReg54FinalItem(TDAOFactory* prDao, Currency prTotalDespAcessorio, const std::string& prNumNota,
                                   const std::string& prNumItem) {
  // The document's expenses, freight or insurance as an item of its own (999, 991, 992): no CST,
  // product or quantity, the amount in the field of the discount or expense.
  Adiciona(FLista54, sintegra::cReg54,
           {CnpjDe(prDao, "BDSIGLAUF"), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"), prNumNota,
            TextoDoc(prDao, "BDPREFIXONAT"), arquivo::fixo::TValor(), prNumItem, arquivo::fixo::TValor(), Currency(), Currency(),
            prTotalDespAcessorio, Currency(), Currency(), Currency(), Currency()});
}

// ---- register 61
// -------------------------------------------------------------------------------

void TRegistros::GetREG61(TDAOFactory* prDao) {
  const Currency R = ValorDoc(prDao, "BDALIQICMS");
  const int wChave = prDao->CampoInteiro("BDCHAVE");
  // The header fields of the run's first row.
  const TDateTime wData = DataDe(prDao, "BDDATA");
  const std::string wModelo = TextoDoc(prDao, "BDMODELOSTR"), wSerie = TextoDoc(prDao, "BDSERIE"),
                    wSubserie = TextoDoc(prDao, "BDSUBSERIE"), wInicial = TextoDoc(prDao, "BDNUMDOCINI"),
                    wFinal = TextoDoc(prDao, "BDNUMDOCFIM");
  Currency wContab, wBase, wICMS, wIsentas, wOutras;
  while (!prDao->Eof() && prDao->CampoInteiro("BDCHAVE") == wChave && ValorDoc(prDao, "BDALIQICMS") == R &&
         prDao->CampoInteiro("BDCODEMP") == FEmpAtu) {
    wContab += ValorDoc(prDao, "BDVLRCONTAB");
    wBase += ValorDoc(prDao, "BDBASEICMS");
    wICMS += ValorDoc(prDao, "BDVLRICMS");
    wIsentas += ValorDoc(prDao, "BDISENTASICMS");
    wOutras += ValorDoc(prDao, "BDOUTRASICMS");
    prDao->Next();
  }
  // Back on the run's last row: the walk's next step lands on the next run.
  if (!prDao->Eof()) prDao->Prior();
  Adiciona(FLista61, sintegra::cReg61,
           {arquivo::fixo::TValor(), arquivo::fixo::TValor(), wData, wModelo, wSerie, wSubserie, wInicial, wFinal, wContab, wBase, wICMS, wIsentas,
            wOutras, R, arquivo::fixo::TValor()});
}

// ---- registers 70, 71, 76 and 77
// ---------------------------------------------------------------

void TRegistros::GetREG70(TDAOFactory* prDao) {
  const std::string wUF = Trim(prDao->CampoTexto("BDSIGLAUF"));
  // One line per document and CFOP, its amounts summed over the item rows of the CFOP.
  TLinhaSomada& s = SomaLinha(FLista70, prDao, ChaveSomada("70", prDao),
                              {ValorDoc(prDao, "BDVLRCONTAB"), ValorDoc(prDao, "BDBASEICMS"),
                               ValorDoc(prDao, "BDVLRICMS"), ValorDoc(prDao, "BDISENTASICMS"),
                               ValorDoc(prDao, "BDOUTRASICMS")});
  const std::vector<Currency>& v = s.Valores;
  if (wUF.empty() && !s.Escrita)
    AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  GravaLinhaSomada(s, sintegra::cReg70,
                   {CnpjDe(prDao, "BDSIGLAUF"), InscricaoDoc(prDao->CampoTexto("BDIETER")), DataDe(prDao, "BDDATA"),
                    UFDoc(wUF), TextoDoc(prDao, "BDMODELOSTR"), SerieCurta(prDao), TextoDoc(prDao, "BDSUBSERIE"),
                    TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"), v[0], v[1], v[2], v[3], v[4],
                    CifFob70(prDao), getTipoLancamentoDocumento(prDao->CampoInteiro("BDCODSITNF"))});
}

void TRegistros::GetREG71(TDAOFactory* prDao) {
  // The notes carried once per document, however many item rows it has.
  if (!MarcaChave(F77Add, "71|" + std::to_string(FChave))) return;
  TDAOFactory* c = FDaoSQL->GetDaoLancCTR();
  if (!c || !c->SearchKeyPos("BDCODEMP;BDREFLAN;BDCHAVE;BDORDEM", {FEmpAtu, FRefAtu, FChave})) return;
  const std::string wSufixo = prDao->CampoInteiro("BDCIFFOB") != 0 ? "_REM" : "_DEST";
  const auto Parte = [&](const char* prCampo) { return c->CampoTexto(std::string(prCampo) + wSufixo); };
  const std::string wUF = Trim(prDao->CampoTexto("BDSIGLAUF"));
  for (; !c->Eof() && c->CampoInteiro("BDCODEMP") == FEmpAtu && c->CampoInteiro("BDREFLAN") == FRefAtu &&
         c->CampoInteiro("BDCHAVE") == FChave;
       c->Next()) {
    // An exit without carried notes reads one row of its own, without a note.
    if (ColunaNula(c, "BDORDEM")) continue;
    // The transported note's model in two digits.
    Adiciona(FLista71, sintegra::cReg71,
             {CnpjDoc(prDao->CampoTexto("BDCGCTER")), InscricaoDoc(prDao->CampoTexto("BDIETER")),
              DataDe(prDao, "BDDATA"), UFDoc(wUF), TextoDoc(prDao, "BDMODELOSTR"), SerieCurta(prDao),
              TextoDoc(prDao, "BDSUBSERIE"), TextoDoc(prDao, "BDNUMDOCINI"), UFDoc(Parte("BDSIGLAUF")),
              CnpjDoc(Parte("BDCGCTER")), InscricaoDoc(Parte("BDIETER")), DataDe(c, "BDDATAEMI"),
              ModeloDigitos(c->CampoTexto("BDMODELNOTA")), TextoDoc(c, "BDSERIENOTA"), TextoDoc(c, "BDNRNOTA"),
              ValorDoc(c, "BDVALTOT"), arquivo::fixo::TValor()});
    if (wUF.empty()) AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
    if (Trim(Parte("BDSIGLAUF")).empty())
      AddInconsistencia("Participante: " + Parte("BDCODTER") + ". UF não cadastrada!");
  }
}

void TRegistros::GetREG76(TDAOFactory* prDao) {
  const std::string wUF = Trim(prDao->CampoTexto("BDSIGLAUF"));
  // The item's amounts by rate (rate in whole percent; total, base, ICMS, exempt, other).
  struct TParte76 {
    long long Aliq;
    std::vector<Currency> Valores;
  };
  std::vector<TParte76> wPartes;
  // An item with rows of its rates: one part per row, as register 50 takes them. What the item's
  // value holds beyond its rows (a note typed with its exempt amount on the item only) goes with its
  // rate 0, or else its highest rate: the item's exempt amount the rows do not hold as exempt, the
  // rest as other, so that each line adds up.
  const int wOrdem = prDao->CampoInteiro("BDORDEM");
  TDAOFactory* a = FDaoSQL->GetAliquotasComunicacao();
  if (a && a->SearchKeyPos("BDCODEMP;BDREFLAN;BDCHAVE;BDORDEM;BDORDEMICMS", {FEmpAtu, FRefAtu, FChave, wOrdem})) {
    Currency wSoma, wSomaIsentas;
    const Currency wValorItem = ValorDoc(a, "BDVLRCONTAB"), wIsentasItem = ValorDoc(a, "BDISENTASITEM");
    size_t wZero = std::string::npos, wMaior = std::string::npos;
    Currency wMaiorAliq;
    for (; !a->Eof() && a->CampoInteiro("BDCODEMP") == FEmpAtu && a->CampoInteiro("BDREFLAN") == FRefAtu &&
           a->CampoInteiro("BDCHAVE") == FChave && a->CampoInteiro("BDORDEM") == wOrdem;
         a->Next()) {
      const Currency wAliq = ValorDoc(a, "BDALIQICMS");
      const bool wTributada = wAliq > Currency();
      if (!wTributada && wZero == std::string::npos) wZero = wPartes.size();
      if (wTributada && (wMaior == std::string::npos || wAliq > wMaiorAliq)) {
        wMaior = wPartes.size();
        wMaiorAliq = wAliq;
      }
      wSoma += ValorDoc(a, "BDBASEICMS");
      wSomaIsentas += ValorDoc(a, "BDISENTASICMS");
      wPartes.push_back({static_cast<long long>(wAliq.ToDouble()),
                         {ValorDoc(a, "BDBASEICMS"), wTributada ? ValorDoc(a, "BDBASEREDICMS") : Currency(),
                          wTributada ? ValorDoc(a, "BDVLRICMS") : Currency(), ValorDoc(a, "BDISENTASICMS"),
                          ValorDoc(a, "BDOUTRASICMS")}});
    }
    const Currency wResto = std::max(wValorItem - wSoma, Currency());
    const size_t wCom = wZero != std::string::npos ? wZero : wMaior;
    if (wResto > Currency() && wCom != std::string::npos) {
      const Currency wIsentas = std::min(std::max(wIsentasItem - wSomaIsentas, Currency()), wResto);
      std::vector<Currency>& v = wPartes[wCom].Valores;
      v[0] += wResto;
      v[3] += wIsentas;
      v[4] += wResto - wIsentas;
    }
  }
  if (wPartes.empty())
    wPartes.push_back({static_cast<long long>(prDao->CampoMoeda("BDALIQICMS").ToDouble()),
                       {ValorDoc(prDao, "BDVLRCONTAB"), ValorDoc(prDao, "BDBASEICMS"), ValorDoc(prDao, "BDVLRICMS"),
                        ValorDoc(prDao, "BDISENTASICMS"), ValorDoc(prDao, "BDOUTRASICMS")}});
  // One line per document, CFOP and rate, its amounts summed over the item rows and rates of that key.
  for (const TParte76& p : wPartes) {
    TLinhaSomada& s = SomaLinha(FLista76, prDao, ChaveSomada("76", prDao, TCampoSintegra::Numerico(p.Aliq, 2)), p.Valores);
    const std::vector<Currency>& v = s.Valores;
    if (wUF.empty() && !s.Escrita)
      AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
    GravaLinhaSomada(s, sintegra::cReg76,
                     {CnpjDe(prDao, "BDSIGLAUF"), InscricaoDoc(prDao->CampoTexto("BDIETER")),
                      TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"), TextoDoc(prDao, "BDSUBSERIE"),
                      TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"),
                      (prDao->CampoInteiro("BDEMITENTE") + 1) % 10, DataDe(prDao, "BDDATA"), UFDoc(wUF), v[0], v[1],
                      v[2], v[3], v[4], p.Aliq, getTipoLancamentoDocumento(prDao->CampoInteiro("BDCODSITNF"))});
  }
  const int wExportar = FDaoSQL->GetExportar();
  // The service items of the document once, however many item rows it has.
  if ((wExportar == 0 || wExportar == 2) && MarcaChave(F77Add, "77|" + std::to_string(FChave))) GetREG77(prDao);
}

void TRegistros::GetREG77(TDAOFactory* prDao) {
  TDAOFactory* t = FDaoSQL->GetOKA_EMP_TMOVTELCONV();
  if (!t || !t->SearchKeyPos("BDCODEMP;BDREFLAN;BDCHAVE;BDORDEMTEL", {FEmpAtu, FRefAtu, FChave})) return;
  const int wModelo = prDao->CampoInteiro("BDMODELO");
  for (; !t->Eof() && t->CampoInteiro("BDCODEMP") == FEmpAtu && t->CampoInteiro("BDREFLAN") == FRefAtu &&
         t->CampoInteiro("BDCHAVE") == FChave;
       t->Next()) {
    // The service's code as text (left-aligned, blank-filled), as register 75 writes it; the rate in
    // whole percent.
    Adiciona(FLista77, sintegra::cReg77,
             {CnpjDoc(prDao->CampoTexto("BDCGCTER")), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"),
              TextoDoc(prDao, "BDSUBSERIE"), TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"),
              (t->CampoInteiro("BDTIPORECEITA") + 1) % 10, t->CampoInteiro("BDORDEMTEL"),
              fGetCodigoProduto(t->CampoInteiro("BDCODPROD"), 11),
              ValorDoc(t, "BDQUANTIDADE"), ValorDoc(t, "BDVLRSER"), ValorDoc(t, "BDVLRDESC"), ValorDoc(t, "BDBASEICMS"),
              static_cast<long long>(t->CampoMoeda("BDALIQICMS").ToDouble()), CnpjDoc(t->CampoTexto("BDCNPJDESTINO")),
              TextoDoc(t, "BDCODTERMINAL")});
    if (wModelo == 21 || wModelo == 22) GetREG75(t, nullptr, 11);
  }
}

// ---- registers 85 and 86 of the exits
// ----------------------------------------------------------

void TRegistros::GetREG85() {
  TDAOFactory* s = FDaoSQL->GetDaoLanSAI();
  TDAOFactory* x = FDaoSQL->GetOKA_EMP_TMOVSAIEXP();
  if (!s || !x) return;
  x->First();
  if (x->Eof() || Trim(x->CampoTexto("BDNUMDECLARACAO")).empty()) return;
  // Once per exit, however many item rows it has.
  if (!MarcaChave(F85Add, std::to_string(s->CampoInteiro("BDCHAVE")))) return;
  Adiciona(FLista85, sintegra::cReg85,
           {TextoDoc(x, "BDNUMDECLARACAO"), DataDe(x, "BDDATADECLARACAO"), x->CampoInteiro("BDNATEXP") == 0 ? "1" : "2",
            TextoDoc(x, "BDNUMREGISTRO"), DataDe(x, "BDDATAREGISTRO"),
            TCampoSintegra::Numerico(TextoDoc(x, "BDNUMCONHECIMENTO"), 16), DataDe(x, "BDDATACONHECIMENTO"),
            x->CampoInteiro("BDORDEMDOCCARGA"), x->CampoInteiro("BDCODPAIS"), arquivo::fixo::TValor(), DataDe(x, "BDDATAEXP"),
            TextoDoc(s, "BDNUMDOCINI"), DataDe(s, "BDDATA"), TextoDoc(s, "BDMODELOSTR"), TextoDoc(s, "BDSERIE"),
            arquivo::fixo::TValor()});
  GetREG86();
}

void TRegistros::GetREG86() {
  TDAOFactory* s = FDaoSQL->GetDaoLanSAI();
  TDAOFactory* x = FDaoSQL->GetOKA_EMP_TMOVSAIEXP();
  TDAOFactory* p = FDaoSQL->GetDaoLanProdutosSAI();
  if (!s || !x || !p) return;
  const int wChave = s->CampoInteiro("BDCHAVE");
  const std::string wUF = Trim(s->CampoTexto("BDSIGLAUF"));
  FDaoSQL->GarantaProdutos(true, FEmpAtu, wChave);
  for (p->First(); !p->Eof() && p->CampoInteiro("BDCODEMP") == FEmpAtu && p->CampoInteiro("BDCHAVE") == wChave;
       p->Next()) {
    const Currency wQtd = ValorDoc(p, "BDQTDITEM"), wValor = ValorDoc(p, "BDVLRITEM");
    Currency wUnitario;
    if (wQtd != Currency())
      wUnitario = wValor / wQtd;
    else
      AddInconsistencia("Registro 86 - Documento: " + Trim(s->CampoTexto("BDNUMDOCINI")) + " - Produto: " +
                        p->CampoTexto("BDCODPROD") + " sem quantidade: valor unitário gravado como zero!");
    Adiciona(FLista86, sintegra::cReg86,
             {TextoDoc(x, "BDNUMREGISTRO"), DataDe(x, "BDDATAREGISTRO"), CnpjDoc(s->CampoTexto("BDCGCTER")),
              InscricaoDoc(s->CampoTexto("BDIETER")), UFDoc(wUF), TextoDoc(s, "BDNUMDOCINI"), DataDe(s, "BDDATA"),
              TextoDoc(s, "BDMODELOSTR"), TextoDoc(s, "BDSERIE"),
              fGetCodigoProduto(p->CampoInteiro("BDCODPROD"), 14), wQtd, wUnitario, wValor,
              x->CampoInteiro("BDRELACIONAMENTO"), arquivo::fixo::TValor()});
    if (wUF.empty()) AddInconsistencia("Participante: " + s->CampoTexto("BDCODTER") + ". UF não cadastrada!");
    GetREG75(p, nullptr, 14);
  }
}

// ---- registers 88C, 88D and 88T
// ----------------------------------------------------------------

void TRegistros::GetREG88C(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88) {
  if (!TemComplemento(prDao88)) return;
  Adiciona(Flista88C, sintegra::cReg88C,
           {CnpjDoc(prDao->CampoTexto("BDCGCTER")), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"),
            TextoDoc(prDao, "BDNUMDOCINI"), TextoDoc(prDao, "BDPREFIXONAT"), prDaoPro->CampoInteiro("BDORDEMPRO"),
            fGetCodigoProduto(prDaoPro->CampoInteiro("BDCODPROD"), 14),
            ValorDoc(prDaoPro, "BDQTDITEM"), ValorDoc(prDaoPro, "BDBCST"), ValorDoc(prDaoPro, "BDICMSSTREPDED"),
            ValorDoc(prDaoPro, "BDICMSSTCOMP"), ValorDoc(prDaoPro, "BDBASECALCRET"), ValorDoc(prDaoPro, "BDPARIMPRET"),
            arquivo::fixo::TValor()});
}

void TRegistros::GetREG88D(TDAOFactory* prDao, TDAOFactory* prDao88) {
  if (!TemComplemento(prDao88)) return;
  // Once per document, whatever its CFOP and rates.
  if (!MarcaChave(F88Add, "D|" + prDao->CampoTexto("BDCHAVE"))) return;
  prDao88->First();
  const auto G = [&](const char* c) { return prDao88->CampoTexto(c); };
  if (Trim(prDao->CampoTexto("BDSIGLAUF")).empty())
    AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  if (Trim(G("BDSIGLAUFENT")).empty()) AddInconsistencia("Participante: " + G("BDCODTERENT") + ". UF não cadastrada!");
  if (Trim(G("BDSIGLAUFSAI")).empty()) AddInconsistencia("Participante: " + G("BDCODTERSAI") + ". UF não cadastrada!");
  // The UFs of register 88 left-aligned.
  Adiciona(Flista88D, sintegra::cReg88D,
           {CnpjDoc(prDao->CampoTexto("BDCGCTER")), InscricaoDoc(prDao->CampoTexto("BDIETER")),
            TextoDoc(prDao, "BDSIGLAUF"), TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"),
            TextoDoc(prDao, "BDNUMDOCINI"), EmitenteDoc(prDao), DataDe(prDao, "BDDATA"), DataDe(prDao, "BDDATA"),
            CnpjDoc(G("BDCGCTERENT")), Trim(G("BDSIGLAUFENT")), InscricaoDoc(G("BDIETERENT")), CnpjDoc(G("BDCGCTERSAI")),
            Trim(G("BDSIGLAUFSAI")), InscricaoDoc(G("BDIETERSAI")), arquivo::fixo::TValor()});
}

void TRegistros::GetREG88T(TDAOFactory* prDao, TDAOFactory* prDao88) {
  if (!TemComplemento(prDao88)) return;
  if (!MarcaChave(F88Add, "T|" + prDao->CampoTexto("BDCHAVE"))) return;
  prDao88->First();
  const auto G = [&](const char* c) { return prDao88->CampoTexto(c); };
  const auto Placa = [&](const char* c) { return TString_KVT::GetTiraTodosSinais(G(c)); };
  const auto UF = [&](const char* c) { return Trim(G(c)); };
  if (Trim(prDao->CampoTexto("BDSIGLAUF")).empty())
    AddInconsistencia("Participante: " + prDao->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  if (Trim(G("BDSIGLAUFTRANS")).empty())
    AddInconsistencia("Participante: " + G("BDCODTERTRANS") + ". UF não cadastrada!");
  Adiciona(Flista88T, sintegra::cReg88T,
           {CnpjDoc(prDao->CampoTexto("BDCGCTER")), DataDe(prDao, "BDDATA"), TextoDoc(prDao, "BDSIGLAUF"),
            TextoDoc(prDao, "BDMODELOSTR"), TextoDoc(prDao, "BDSERIE"), TextoDoc(prDao, "BDNUMDOCINI"),
            EmitenteDoc(prDao), prDao88->CampoInteiro("BDMODFRETE") != 0 ? "2" : "1", CnpjDoc(G("BDCGCTERTRANS")),
            UF("BDSIGLAUFTRANS"), InscricaoDoc(G("BDIETERTRANS")), prDao88->CampoInteiro("BDMODTRANS") + 1,
            Placa("BDPLACA1"), UF("BDSIGLAUF1"), Placa("BDPLACA2"), UF("BDSIGLAUF2"), Placa("BDPLACA3"),
            UF("BDSIGLAUF3"), arquivo::fixo::TValor()});
}

}  // namespace escrita
